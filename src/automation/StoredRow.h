#pragma once

// One row of a sheet: the index of its formats and its written cells. Most rows of a sheet
// hold one cell (a line of a text, a date), so that one lives inside the row; only a row of
// two cells or more keeps them in memory of its own. A row thus takes 24 bytes, where a row
// with a vector of cells took 32 and its one cell 32 more from the heap.

#include <cstddef>
#include <cstdint>
#include <span>

namespace xl::detail {

// A written cell of a row.
struct WrittenCell {
    std::int32_t col = 0; // 1-based
    std::uint32_t textStart = 0;
    std::uint32_t textLength = 0;
    std::uint32_t formula = 0;
};

class StoredRow {
public:
    StoredRow() {}
    StoredRow(const StoredRow& other);
    StoredRow(StoredRow&& other) noexcept;
    StoredRow& operator=(const StoredRow& other);
    StoredRow& operator=(StoredRow&& other) noexcept;
    ~StoredRow();

    std::uint32_t formats = 0; // index into the sheet's RowFormats

    // The written cells, sorted by column.
    std::span<WrittenCell> cells() { return {data(), count_}; }
    std::span<const WrittenCell> cells() const { return {data(), count_}; }
    // Cells held outside the row: 0 while its one cell lives inside it.
    std::size_t heapCapacity() const { return onHeap() ? many_.capacity : 0; }

    // Puts cell before the cell at index i (0 to the count); the inserted cell.
    WrittenCell& insert(std::size_t i, const WrittenCell& cell);
    // Removes the cells from column col1 to col2.
    void erase(int col1, int col2);

private:
    bool onHeap() const { return heap_ != 0; }
    WrittenCell* data() { return onHeap() ? many_.cells : &one_; }
    const WrittenCell* data() const { return onHeap() ? many_.cells : &one_; }
    void release();

    std::uint32_t count_ : 31 = 0;
    std::uint32_t heap_ : 1 = 0; // the cells are in many_ (once two were), even one or none
    struct Many {
        WrittenCell* cells;
        std::uint32_t capacity;
    };
    union {
        WrittenCell one_{};
        Many many_;
    };
};

static_assert(sizeof(StoredRow) == 24);

} // namespace xl::detail
