// Merged areas of a sheet: kept sorted and never overlapping.
#include "automation/SheetModel.h"

#include <algorithm>
#include <optional>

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
    lines_.forget(area.row1, area.row2);

    // The merged cell keeps the first value found reading row by row; the others go.
    std::optional<WrittenCell> value;
    for (int r = area.row1; r <= area.row2 && !value && r <= int(rows_.size()); ++r) {
        for (const WrittenCell& w : rows_[std::size_t(r - 1)].cells()) {
            if (w.col >= area.col1 && w.col <= area.col2 && (w.textLength != 0 || w.formula != 0)) {
                value = w;
                break;
            }
        }
    }
    for (int r = area.row1; r <= area.row2 && r <= int(rows_.size()); ++r) {
        StoredRow& row = rows_[std::size_t(r - 1)];
        if (r == area.row1) {
            eraseWritten(row, area.col1 + 1, area.col2);
            if (!value)
                continue;
            WrittenCell& anchor = touchCell(row, area.col1);
            anchor = *value;
            anchor.col = area.col1;
        } else {
            eraseWritten(row, area.col1, area.col2);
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
