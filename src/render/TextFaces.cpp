#include "TextFaces.h"

#include "DesignAdvances.h"

#include <QChar>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace xl::render {
namespace {

// Tried in this order. The Mono face of a family shares its ideographs and kana.
constexpr std::array kFamilies = {
    u"Noto Sans CJK JP", u"Noto Sans Mono CJK JP", u"Noto Sans CJK KR", u"Noto Sans Mono CJK KR",
    u"Noto Sans CJK SC", u"Noto Sans Mono CJK SC", u"Noto Sans CJK TC", u"Noto Sans Mono CJK TC",
    u"Noto Sans CJK HK", u"Noto Sans Mono CJK HK",
};

// Fonts are sized in twips: a pixel a twentieth of a point.
int pixelsOf(double fontSize)
{
    return std::max(1, int(std::lround(fontSize * 20.0)));
}

// A face at a size, as the fonts made are kept.
qint64 keyOf(int face, int pixels)
{
    return (qint64(face) << 32) | qint64(pixels);
}

QFont makeBaseFont(double fontSize)
{
    QFont f(QString::fromUtf16(kFamilies[0]));
    f.setPixelSize(pixelsOf(fontSize));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Shaping gives Latin digits after letters ("No.1", "v1.2") glyphs no character maps
    // to, and such a glyph cannot be copied or searched in a PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Characters no face is asked to draw: controls, lone surrogates, and code points that are
// not characters.
bool drawable(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_Control && category != QChar::Other_Surrogate &&
           category != QChar::Other_NotAssigned;
}

quint16 be16(const QByteArray& table, qsizetype at)
{
    return quint16((quint8(table.at(at)) << 8) | quint8(table.at(at + 1)));
}

// Name 6 of an OpenType 'name' table: the Windows (UTF-16) record, else the Macintosh one.
QByteArray postscriptNameIn(const QByteArray& table)
{
    if (table.size() < 6)
        return {};
    const int count = be16(table, 2);
    const qsizetype strings = be16(table, 4);
    QByteArray mac;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (record + 12 > table.size())
            break;
        const int platform = be16(table, record);
        const qsizetype length = be16(table, record + 8);
        const qsizetype offset = strings + be16(table, record + 10);
        if (be16(table, record + 6) != 6 || offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(offset, length);
        if (platform == 3) {
            QByteArray ascii;
            for (qsizetype k = 1; k < bytes.size(); k += 2)
                ascii += bytes.at(k);
            return ascii;
        }
        if (platform == 1)
            mac = bytes;
    }
    return mac;
}

} // namespace

struct TextFaces::Face {
    QString family;
    bool bold = false;
    bool loaded = false;
    bool present = false;
    QRawFont raw;
    DesignAdvances advances;
    QByteArray postscriptName;
    std::unordered_map<quint32, char32_t> owner; // glyph -> the one character it draws
};

struct TextFaces::Fonts {
    std::mutex lock;
    std::unordered_map<qint64, QFont> byKey;
    // A face at one size, and the advances of the glyphs Qt measured in it so far (for a face
    // whose tables give none).
    struct Sized {
        QRawFont raw;
        std::unordered_map<quint32, double> advanceOf; // by glyph
    };
    std::unordered_map<qint64, Sized> sized; // by face and pixel size
};

TextFaces::TextFaces() : fonts_(std::make_unique<Fonts>())
{
    for (const bool bold : {false, true}) {
        for (const char16_t* family : kFamilies) {
            faces_.push_back(std::make_unique<Face>());
            faces_.back()->family = QString::fromUtf16(family);
            faces_.back()->bold = bold;
        }
    }
    regularCount_ = int(kFamilies.size());
}

TextFaces::~TextFaces() = default;
TextFaces::TextFaces(TextFaces&&) noexcept = default;
TextFaces& TextFaces::operator=(TextFaces&&) noexcept = default;

bool TextFaces::load(int face)
{
    Face& f = *faces_[std::size_t(face)];
    if (!f.loaded) {
        f.loaded = true;
        QFont font(f.family);
        font.setPixelSize(1000);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
        if (f.bold)
            font.setWeight(QFont::Bold);
        f.raw = QRawFont::fromFont(font);
        // A bold face is one of its own, never the regular one made to look bold.
        f.present = f.raw.isValid() && f.raw.familyName() == f.family &&
                    (!f.bold || f.raw.weight() >= QFont::DemiBold);
        if (f.present) {
            f.postscriptName = postscriptNameIn(f.raw.fontTable("name"));
            f.advances = DesignAdvances(f.raw);
        }
    }
    return f.present;
}

void TextFaces::note(QStringView text, bool bold)
{
    // The lists reach as far as the highest code point noted: the Basic Multilingual Plane for
    // most sheets, not all of Unicode.
    constexpr std::size_t kPlane = 0x10000;
    for (qsizetype i = 0; i < text.size();) {
        const auto c = std::size_t(nextCodePoint(text, i));
        if (c >= noted_.size()) {
            noted_.resize(std::max(c + 1, kPlane), false);
            notedBold_.resize(noted_.size(), false);
        }
        noted_[c] = true;
        if (bold)
            notedBold_[c] = true;
    }
}

void TextFaces::settle()
{
    // The glyph that face draws c with, taken for c alone; 0 when it has none to give.
    const auto take = [this](int face, char32_t c, const QString& text) -> quint32 {
        if (!load(face))
            return 0;
        Face& f = *faces_[std::size_t(face)];
        quint32 glyphs[2] = {0, 0};
        int count = 2;
        if (!f.raw.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count) ||
            count != 1 || glyphs[0] == 0)
            return 0;
        const auto [at, fresh] = f.owner.emplace(glyphs[0], c);
        return fresh || at->second == c ? glyphs[0] : 0; // or another character took it
    };
    faceOf_.assign(noted_.size(), kFallback);
    for (char32_t c = 0; c < noted_.size(); ++c) {
        if (!noted_[c] || !drawable(c))
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        for (int face = 0; face < regularCount_; ++face) {
            const quint32 glyph = take(face, c, text);
            if (glyph == 0)
                continue;
            faceOf_[c] = static_cast<signed char>(face);
            glyphOf_[c] = glyph;
            if (notedBold_[c]) {
                if (const quint32 bold = take(face + regularCount_, c, text))
                    boldGlyphOf_[c] = bold;
            }
            break;
        }
    }
    noted_ = {};
    notedBold_ = {};
}

int TextFaces::faceOf(char32_t c, bool bold) const
{
    const int face = c < faceOf_.size() ? faceOf_[c] : kFallback;
    if (bold && face != kFallback && boldGlyphOf_.count(c))
        return face + regularCount_;
    return face;
}

quint32 TextFaces::glyphOf(char32_t c, bool bold) const
{
    const auto& glyphs = bold ? boldGlyphOf_ : glyphOf_;
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? 0 : it->second;
}

QFont TextFaces::font(int face, double fontSize) const
{
    // A font made anew looks its engine up in Qt's font database at every use; one font object
    // kept for each face and size finds it in itself. A sheet uses a handful of them.
    const qint64 key = keyOf(face, pixelsOf(fontSize));
    const std::lock_guard lock(fonts_->lock);
    if (const auto it = fonts_->byKey.find(key); it != fonts_->byKey.end())
        return it->second;
    QFont f = makeBaseFont(fontSize);
    if (face != kFallback) {
        f.setFamily(faces_[std::size_t(face)]->family);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
        if (faces_[std::size_t(face)]->bold)
            f.setWeight(QFont::Bold);
    }
    return fonts_->byKey.emplace(key, f).first->second;
}

QFont TextFaces::baseFont(double fontSize)
{
    return makeBaseFont(fontSize);
}

const QRawFont& TextFaces::rawFont(int face) const
{
    return faces_[std::size_t(face)]->raw;
}

QByteArray TextFaces::postscriptName(int face) const
{
    return faces_[std::size_t(face)]->postscriptName;
}

std::vector<TextFaces::Run> TextFaces::runs(QStringView line, bool bold) const
{
    std::vector<Run> out;
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype start = i;
        const int face = faceOf(nextCodePoint(line, i), bold);
        if (out.empty() || out.back().face != face)
            out.push_back({start, 0, face});
        out.back().length = i - out.back().start;
    }
    return out;
}

double TextFaces::placeGlyphs(int face, QStringView text, double fontSize, QRawFont* raw,
                              QList<quint32>* glyphs, QList<QPointF>* positions) const
{
    const int pixels = pixelsOf(fontSize);
    const bool bold = isBold(face);
    const DesignAdvances& design = faces_[std::size_t(face)]->advances;
    const std::lock_guard lock(fonts_->lock);
    Fonts::Sized* sized = nullptr;
    if (raw || !design.valid()) {
        sized = &fonts_->sized[keyOf(face, pixels)];
        if (!sized->raw.isValid()) {
            sized->raw = faces_[std::size_t(face)]->raw;
            sized->raw.setPixelSize(pixels);
        }
        if (raw)
            *raw = sized->raw;
    }
    // The advance of a glyph: from the face's tables, or measured by Qt once for each size.
    const auto advanceOf = [&](quint32 glyph) {
        if (design.valid())
            return design.advance(glyph, pixels);
        auto known = sized->advanceOf.find(glyph);
        if (known == sized->advanceOf.end()) {
            const QList<QPointF> advance = sized->raw.advancesForGlyphIndexes(
                QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
            known = sized->advanceOf.emplace(glyph, advance.isEmpty() ? 0.0 : advance.first().x())
                        .first;
        }
        return known->second;
    };
    double x = 0.0;
    for (qsizetype i = 0; i < text.size();) {
        const quint32 glyph = glyphOf(nextCodePoint(text, i), bold);
        if (glyphs) {
            glyphs->append(glyph);
            positions->append(QPointF(x, 0.0));
        }
        x += advanceOf(glyph);
    }
    return x;
}

QGlyphRun TextFaces::glyphRun(int face, QStringView text, double fontSize, double* width) const
{
    QRawFont raw;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    const double x = placeGlyphs(face, text, fontSize, &raw, &glyphs, &positions);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    if (width)
        *width = x;
    return run;
}

double TextFaces::advance(QStringView line, double fontSize, bool bold) const
{
    double width = 0.0;
    for (const Run& run : runs(line, bold)) {
        const QStringView text = line.mid(run.start, run.length);
        if (run.face == kFallback)
            width += QFontMetricsF(font(run.face, fontSize)).horizontalAdvance(text.toString());
        else
            width += placeGlyphs(run.face, text, fontSize, nullptr, nullptr, nullptr);
    }
    return width;
}

} // namespace xl::render
