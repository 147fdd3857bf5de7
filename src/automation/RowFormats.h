#pragma once

// The formats of whole rows, interned by value. A row holds one small index instead of a
// format per cell: the rows of a sheet built from repeated blocks share a handful of
// patterns, so a framed block costs its texts and a few numbers a row, however wide it is.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace xl::detail {

// A row's cell formats by column (index col - 1), as indexes into the sheet's FormatTable;
// never ends in 0, the standard format.
using FormatPattern = std::vector<std::uint32_t>;

class RowFormats {
public:
    RowFormats();
    // The index of pattern, adding it when new; trailing standard formats are dropped
    // first. Index 0 is the pattern of a row without formats.
    std::uint32_t intern(FormatPattern pattern);
    const FormatPattern& at(std::uint32_t index) const { return patterns_[index]; }
    // The format of column col (1-based) in pattern index.
    std::uint32_t formatAt(std::uint32_t index, int col) const
    {
        const FormatPattern& p = patterns_[index];
        return col >= 1 && col <= int(p.size()) ? p[std::size_t(col - 1)] : 0;
    }
    std::size_t size() const { return patterns_.size(); }
    // The bytes the patterns take.
    std::size_t heldBytes() const { return held_; }

private:
    std::vector<FormatPattern> patterns_;
    std::unordered_multimap<std::size_t, std::uint32_t> byHash_;
    std::size_t held_ = 0;
};

} // namespace xl::detail
