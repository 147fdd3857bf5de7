#include "DesignAdvances.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace xl::render {
namespace {

// FreeType's fixed-point helpers, rounding as they round.
std::int64_t divFix(std::int64_t a, std::int64_t b)
{
    return (a * 65536 + b / 2) / b;
}

std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return (a * b + c / 2) / c;
}

} // namespace

DesignAdvances::DesignAdvances(const QRawFont& font)
{
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const int unitsPerEm = int(font.unitsPerEm());
    if (hhea.size() < 36 || unitsPerEm <= 0)
        return;
    // numberOfHMetrics: the glyphs with an advance of their own in 'hmtx', four bytes each.
    const int count = qFromBigEndian<quint16>(hhea.constData() + 34);
    if (count == 0 || hmtx.size() < qsizetype(count) * 4)
        return;
    units_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        units_[std::size_t(i)] = qFromBigEndian<quint16>(hmtx.constData() + qsizetype(i) * 4);
    unitsPerEm_ = unitsPerEm;
}

double DesignAdvances::advance(quint32 glyph, int pixels) const
{
    // The size's scale in 16.16, the advance in 16.16 pixels, then Qt's 26.6 of it.
    const std::int64_t scale = divFix(std::int64_t(pixels) * 64, unitsPerEm_);
    const quint16 units = units_[std::min<std::size_t>(glyph, units_.size() - 1)];
    const std::int64_t linear = mulDiv(units, scale, 64);
    return double(linear >> 10) / 64.0;
}

} // namespace xl::render
