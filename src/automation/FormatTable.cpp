/*
 * Turns equal cell formats into one small index. A format is hashed once, the entries under that
 * hash are compared in full, and only an unmatched format is appended. Entries are not removed or
 * reordered, so an index stays valid as long as the table.
 */
#include "automation/FormatTable.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace xl::detail {
namespace {

// Depends on the order of the calls, so the same line on the left or on the top edge normally
// hashes differently.
void mix(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The bits of a double that compares equal, so that 0.0 and -0.0 hash alike; std::hash of a
// double hashes its bytes out of line, and a format holds five of them.
std::size_t bitsOf(double value)
{
    return value == 0.0 ? 0 : std::bit_cast<std::uint64_t>(value);
}

void mixEdge(std::size_t& seed, const Edge& e)
{
    mix(seed, std::hash<int>{}(e.lineStyle));
    mix(seed, std::hash<int>{}(e.weight));
    mix(seed, std::hash<int>{}(e.colorIndex));
    mix(seed, bitsOf(e.tintAndShade));
}

} // namespace

// Covers only fields that operator== compares: formats that are equal must hash alike, or intern()
// would store them twice.
std::size_t CellFormatHash::operator()(const CellFormat& f) const noexcept
{
    std::size_t seed = 0;
    mixEdge(seed, f.left);
    mixEdge(seed, f.top);
    mixEdge(seed, f.bottom);
    mixEdge(seed, f.right);
    mix(seed, std::hash<int>{}(f.pattern));
    mix(seed, bitsOf(f.fontSize));
    mix(seed, std::hash<bool>{}(f.wrapText));
    mix(seed, std::hash<std::uint32_t>{}(f.fillRgb));
    mix(seed, std::hash<bool>{}(f.bold));
    mix(seed, std::hash<int>{}(f.horizontalAlignment));
    mix(seed, std::hash<int>{}(f.verticalAlignment));
    return seed;
}

FormatTable::FormatTable()
{
    // The default format takes index 0 and is entered in the map too, so interning it later gives
    // 0 again.
    formats_.emplace_back();
    byHash_.emplace(CellFormatHash{}(formats_.front()), 0);
}

std::uint32_t FormatTable::intern(const CellFormat& format)
{
    const std::size_t hash = CellFormatHash{}(format);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // Different formats can share a hash, so only this comparison decides.
        if (formats_[it->second] == format)
            return it->second;
    }
    const auto id = static_cast<std::uint32_t>(formats_.size());
    // May move the stored formats: a reference from at() does not outlive the adding of a new one.
    formats_.push_back(format);
    byHash_.emplace(hash, id);
    return id;
}

} // namespace xl::detail
