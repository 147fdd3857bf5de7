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
    // Indexes by the hash of their format. Keyed by the hash itself, so a lookup hashes the
    // format once: a map keyed by the format hashed the formats it passed in a bucket again.
    std::unordered_multimap<std::size_t, std::uint32_t> byHash_;
};

} // namespace xl::detail
