/*
 * Stores a row's cells either inside the row, in one_, or in an owned array, in many_. The two
 * share a union, so heap_ must say which is live before either is read. Insertion moves a row to
 * the array when a second cell arrives; erasing keeps the array, and release() or an assignment
 * can bring the row back inside.
 */
#include "automation/StoredRow.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace xl::detail {

StoredRow::StoredRow(const StoredRow& other) : formats(other.formats)
{
    *this = other;
}

StoredRow::StoredRow(StoredRow&& other) noexcept : formats(other.formats)
{
    *this = std::move(other);
}

StoredRow& StoredRow::operator=(const StoredRow& other)
{
    if (this == &other)
        return *this;
    formats = other.formats;
    const std::span<const WrittenCell> from = other.cells();
    if (from.size() <= 1) {
        release();
        if (!from.empty())
            one_ = from.front();
        count_ = std::uint32_t(from.size());
        return *this;
    }
    // A large enough array is reused. Otherwise the new one is allocated before the old is freed,
    // so a failed allocation leaves the old cells in place.
    if (heapCapacity() < from.size()) {
        auto* cells = new WrittenCell[from.size()];
        release();
        many_ = {cells, std::uint32_t(from.size())};
        heap_ = 1;
    }
    std::copy(from.begin(), from.end(), many_.cells);
    count_ = std::uint32_t(from.size());
    return *this;
}

StoredRow& StoredRow::operator=(StoredRow&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    formats = other.formats;
    count_ = other.count_;
    heap_ = other.heap_;
    if (other.onHeap())
        many_ = other.many_;
    else
        one_ = other.one_;
    // The array now belongs to this row; with heap_ cleared, other's destructor does not delete it
    // again.
    other.count_ = 0;
    other.heap_ = 0;
    other.one_ = WrittenCell{};
    return *this;
}

StoredRow::~StoredRow()
{
    release();
}

void StoredRow::release()
{
    if (onHeap())
        delete[] many_.cells;
    count_ = 0;
    heap_ = 0;
    one_ = WrittenCell{};
}

WrittenCell& StoredRow::insert(std::size_t i, const WrittenCell& cell)
{
    // An emptied row that still has its array skips this and goes on using the array.
    if (count_ == 0 && !heap_) {
        one_ = cell;
        count_ = 1;
        return one_;
    }
    if (!onHeap() || count_ == many_.capacity) {
        // Grown by doubling, from room for two.
        const std::uint32_t capacity = std::max<std::uint32_t>(2, 2 * count_);
        auto cells = std::make_unique<WrittenCell[]>(capacity);
        const std::span<const WrittenCell> old = std::as_const(*this).cells();
        std::copy(old.begin(), old.end(), cells.get());
        // release() zeroes the count, so it is saved across the call.
        const std::uint32_t count = count_;
        release();
        many_ = {cells.release(), capacity};
        heap_ = 1;
        count_ = count;
    }
    WrittenCell* at = many_.cells + i;
    // The tail moves up from its end because the ranges overlap; with i equal to the count nothing
    // moves.
    std::move_backward(at, many_.cells + count_, many_.cells + count_ + 1);
    *at = cell;
    ++count_;
    return *at;
}

void StoredRow::erase(int col1, int col2)
{
    const std::span<WrittenCell> all = cells();
    const auto end = std::remove_if(all.begin(), all.end(), [&](const WrittenCell& w) {
        return w.col >= col1 && w.col <= col2;
    });
    count_ = std::uint32_t(end - all.begin());
}

} // namespace xl::detail
