#include "automation/RowFormats.h"

#include <utility>

namespace xl::detail {
namespace {

std::size_t hashOf(const FormatPattern& p)
{
    std::size_t seed = p.size();
    for (const std::uint32_t f : p)
        seed ^= f + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

// What one interned pattern costs besides its formats: the list entry and the index node.
constexpr std::size_t kPerPattern = sizeof(FormatPattern) + 4 * sizeof(void*);

} // namespace

RowFormats::RowFormats()
{
    patterns_.emplace_back();
    byHash_.emplace(hashOf(patterns_.front()), 0);
    held_ = kPerPattern;
}

std::uint32_t RowFormats::intern(FormatPattern pattern)
{
    while (!pattern.empty() && pattern.back() == 0)
        pattern.pop_back();
    const std::size_t hash = hashOf(pattern);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (patterns_[it->second] == pattern)
            return it->second;
    }
    const auto id = static_cast<std::uint32_t>(patterns_.size());
    pattern.shrink_to_fit();
    held_ += kPerPattern + pattern.size() * sizeof(std::uint32_t);
    patterns_.push_back(std::move(pattern));
    byHash_.emplace(hash, id);
    return id;
}

} // namespace xl::detail
