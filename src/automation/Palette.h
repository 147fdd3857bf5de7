#pragma once

// The standard colour palette of ColorIndex and the TintAndShade adjustment.

#include <cstdint>

namespace xl::detail {

// 0xRRGGBB of palette entry index, 1..56.
std::uint32_t paletteRgb(int index);

// The colour lightened (tint > 0) or darkened (tint < 0) in HLS space, as TintAndShade does.
std::uint32_t tinted(std::uint32_t rgb, double tint);

} // namespace xl::detail
