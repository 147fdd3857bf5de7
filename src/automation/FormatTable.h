#pragma once

// Cell formats interned by value: cells hold a small index, so a sheet of many framed cells
// keeps one copy of each distinct format.

#include "automation/Engine.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace xl::detail {

struct CellFormatHash {
    std::size_t operator()(const CellFormat& f) const noexcept;
};

class FormatTable {
public:
    FormatTable();
    // The index of format, adding it when new. Index 0 is the standard format.
    std::uint32_t intern(const CellFormat& format);
    const CellFormat& at(std::uint32_t index) const { return formats_[index]; }
    std::size_t size() const { return formats_.size(); }

private:
    std::vector<CellFormat> formats_;
    std::unordered_map<CellFormat, std::uint32_t, CellFormatHash> index_;
};

} // namespace xl::detail
