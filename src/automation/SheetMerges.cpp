// Merged areas of a sheet: kept sorted and never overlapping.
#include "automation/SheetModel.h"

#include <algorithm>

namespace xl::detail {
namespace {

bool intersects(const Area& a, const Area& b)
{
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.col1 <= b.col2 && b.col1 <= a.col2;
}

} // namespace

std::vector<std::size_t> SheetModel::overlapping(const Area& area) const
{
    std::vector<std::size_t> hits;
    const int lowest = area.row1 - tallestMerge_;
    auto it = std::lower_bound(merges_.begin(), merges_.end(), lowest,
                               [](const Area& m, int r) { return m.row1 < r; });
    for (; it != merges_.end() && it->row1 <= area.row2; ++it) {
        if (intersects(*it, area))
            hits.push_back(std::size_t(it - merges_.begin()));
    }
    return hits;
}

void SheetModel::eraseMerges(const std::vector<std::size_t>& indexes)
{
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        merges_.erase(merges_.begin() + std::ptrdiff_t(*i));
}

void SheetModel::merge(const Area& area)
{
    if (isSingleCell(area))
        return;
    eraseMerges(overlapping(area));

    // The merged cell keeps the first value found reading row by row; the others go.
    int fromRow = 0, fromCol = 0;
    for (int r = area.row1; r <= area.row2 && fromRow == 0; ++r) {
        for (int c = area.col1; c <= area.col2; ++c) {
            const StoredCell* cell = find(r, c);
            if (cell && cell->written && (cell->textLength != 0 || cell->formula != 0)) {
                fromRow = r;
                fromCol = c;
                break;
            }
        }
    }
    if (fromRow != 0 && (fromRow != area.row1 || fromCol != area.col1)) {
        StoredCell moved = *find(fromRow, fromCol);
        StoredCell& anchor = touch(area.row1, area.col1);
        anchor.textStart = moved.textStart;
        anchor.textLength = moved.textLength;
        anchor.formula = moved.formula;
        anchor.written = true;
        clearContent(*findMutable(fromRow, fromCol));
    }
    for (int r = area.row1; r <= area.row2; ++r) {
        for (int c = area.col1; c <= area.col2; ++c) {
            if (r == area.row1 && c == area.col1)
                continue;
            if (StoredCell* cell = findMutable(r, c))
                clearContent(*cell);
        }
    }

    merges_.insert(std::upper_bound(merges_.begin(), merges_.end(), area, areaBefore), area);
    tallestMerge_ = std::max(tallestMerge_, area.row2 - area.row1);
}

void SheetModel::unmerge(const Area& area)
{
    eraseMerges(overlapping(area));
}

} // namespace xl::detail
