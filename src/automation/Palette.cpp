#include "automation/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace xl::detail {
namespace {

constexpr std::array<std::uint32_t, 56> kPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

struct Hls {
    double h, l, s;
};

Hls toHls(double r, double g, double b)
{
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double l = (hi + lo) / 2.0;
    if (hi == lo)
        return {0.0, l, 0.0};
    const double d = hi - lo;
    const double s = l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
    double h = 0.0;
    if (hi == r)
        h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (hi == g)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    return {h / 6.0, l, s};
}

double hueToRgb(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

std::uint32_t channel(double v)
{
    return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

std::uint32_t paletteRgb(int index)
{
    return index >= 1 && index <= 56 ? kPalette[std::size_t(index - 1)] : 0x000000;
}

std::uint32_t tinted(std::uint32_t rgb, double tint)
{
    if (tint == 0.0)
        return rgb;
    Hls c = toHls(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    c.l = tint < 0.0 ? c.l * (1.0 + tint) : c.l * (1.0 - tint) + tint;
    double r = c.l, g = c.l, b = c.l;
    if (c.s != 0.0) {
        const double q = c.l < 0.5 ? c.l * (1.0 + c.s) : c.l + c.s - c.l * c.s;
        const double p = 2.0 * c.l - q;
        r = hueToRgb(p, q, c.h + 1.0 / 3.0);
        g = hueToRgb(p, q, c.h);
        b = hueToRgb(p, q, c.h - 1.0 / 3.0);
    }
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

} // namespace xl::detail
