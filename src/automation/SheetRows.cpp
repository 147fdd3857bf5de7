// Whole rows inserted into or deleted from a sheet, and what lies over them moving along.
#include "automation/SheetModel.h"

#include <algorithm>

namespace xl::detail {
namespace {

// Count rows inserted at row: an area below it moves down, an area across it grows.
void shiftForInsert(Area& a, int row, int count)
{
    if (a.row1 >= row) {
        a.row1 += count;
        a.row2 += count;
    } else if (a.row2 >= row) {
        a.row2 += count;
    }
}

// Rows first..last deleted: an area below moves up, an area across them shrinks. False when
// nothing of the area is left.
bool shiftForDelete(Area& a, int first, int last)
{
    const int count = last - first + 1;
    if (a.row2 < first)
        return true;
    if (a.row1 > last) {
        a.row1 -= count;
        a.row2 -= count;
        return true;
    }
    const int r1 = std::min(a.row1, first);
    const int r2 = a.row2 > last ? a.row2 - count : first - 1;
    if (r2 < r1)
        return false;
    a.row1 = r1;
    a.row2 = r2;
    return true;
}

// Row heights after rows move: count rows inserted at row, or (count < 0) rows row to last
// removed, their heights with them.
void shiftHeights(std::map<int, double>& heights, int row, int count, int last)
{
    std::map<int, double> moved;
    for (const auto& [r, h] : heights) {
        if (r < row)
            moved.emplace(r, h);
        else if (count > 0 && r + count <= kMaxRows)
            moved.emplace(r + count, h);
        else if (count < 0 && r > last)
            moved.emplace(r + count, h);
    }
    heights = std::move(moved);
}

} // namespace

int SheetModel::lastStoredRow() const
{
    int last = usedRowsAtLeast_;
    for (std::size_t i = rows_.size(); i > 0; --i) {
        const StoredRow& r = rows_[i - 1];
        if (!r.cells().empty() || r.formats != 0) {
            last = std::max(last, int(i));
            break;
        }
    }
    for (const Area& m : merges_)
        last = std::max(last, m.row2);
    if (!breaks_.empty())
        last = std::max(last, breaks_.back());
    if (page.hasPrintArea)
        last = std::max(last, page.printArea.row2);
    return last;
}

void SheetModel::insertRows(int row, int count)
{
    const int lastRow = lastStoredRow();
    if (lastRow >= row && lastRow + count > kMaxRows)
        throw Error(QStringLiteral("行を挿入するとワークシートの末尾からデータがはみ出します。"));
    if (row <= int(rows_.size()))
        rows_.insert(rows_.begin() + (row - 1), std::size_t(count), StoredRow{});
    if (int(rows_.size()) > kMaxRows)
        rows_.resize(std::size_t(kMaxRows)); // only blank rows reach past the end
    if (usedRowsAtLeast_ >= row)
        usedRowsAtLeast_ += count;
    lines_.insertRows(row, count);
    recountCells();

    for (Area& m : merges_) {
        shiftForInsert(m, row, count);
        tallestMerge_ = std::max(tallestMerge_, m.row2 - m.row1);
    }
    for (int& b : breaks_) {
        if (b >= row)
            b += count;
    }
    shiftHeights(heights_, row, count, 0);
    if (page.hasPrintArea)
        shiftForInsert(page.printArea, row, count);
}

void SheetModel::removeRows(int row, int count)
{
    const int last = row + count - 1;
    if (row <= int(rows_.size())) {
        const auto end = std::min<std::size_t>(std::size_t(last), rows_.size());
        rows_.erase(rows_.begin() + (row - 1), rows_.begin() + std::ptrdiff_t(end));
    }
    if (usedRowsAtLeast_ >= row)
        usedRowsAtLeast_ -= std::min(count, usedRowsAtLeast_ - row + 1);
    lines_.removeRows(row, count);
    recountCells();

    bool reorder = false;
    std::vector<Area> kept;
    kept.reserve(merges_.size());
    for (Area m : merges_) {
        const Area old = m;
        if (!shiftForDelete(m, row, last) || isSingleCell(m))
            continue;
        reorder = reorder || (old.row1 >= row && old.row1 <= last);
        kept.push_back(m);
    }
    if (reorder)
        std::sort(kept.begin(), kept.end(), areaBefore);
    merges_ = std::move(kept);

    std::erase_if(breaks_, [&](int b) { return b >= row && b <= last; });
    for (int& b : breaks_) {
        if (b > last)
            b -= count;
    }
    std::erase_if(breaks_, [](int b) { return b <= 1; });
    shiftHeights(heights_, row, -count, last);
    if (page.hasPrintArea && !shiftForDelete(page.printArea, row, last))
        page.hasPrintArea = false;
}

} // namespace xl::detail
