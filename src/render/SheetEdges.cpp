#include "SheetGeometry.h"

#include "SheetUnits.h"
#include "automation/Objects.h"

#include <algorithm>

namespace xl::render {

using namespace units;

void SheetGeometry::collectEdges(const Worksheet& sheet)
{
    const detail::SheetModel& model = sheet.impl().model;
    const std::size_t rows = std::size_t(printed_.row2 - printed_.row1 + 1);
    const std::size_t cols = std::size_t(printed_.col2 - printed_.col1 + 1);
    // The sheet is walked row by row, so what it holds is a few rows of widths, not a grid.
    // Widths of the lines along the row boundary above the row and below it (cols segments
    // each), and along the column boundaries within the row; a line two cells share is
    // drawn once, at the heavier weight.
    std::vector<double> above(cols, 0.0), below(cols, 0.0), down(cols + 1, 0.0);
    // The line down each column boundary being followed: its width and first row.
    std::vector<double> runWidth(cols + 1, 0.0);
    std::vector<std::size_t> runFrom(cols + 1, 0);
    std::vector<EdgeLine> vertical;
    // Whether the line between two neighbouring cells lies within one merged area.
    const auto inside = [this](int r1, int c1, int r2, int c2) {
        const int m = mergeIndex(r1, c1);
        return m != 0 && m == mergeIndex(r2, c2);
    };
    // Runs of one width along boundary b become one line each.
    const auto across = [&](std::size_t b, const std::vector<double>& widths) {
        for (std::size_t c = 0; c < cols;) {
            const double w = widths[c];
            std::size_t end = c + 1;
            while (end < cols && widths[end] == w)
                ++end;
            if (w > 0)
                edges_.push_back({colEdges_[c], rowEdges_[b], colEdges_[end], rowEdges_[b], w});
            c = end;
        }
    };
    // Ends the line down boundary b before row index r when it is one.
    const auto endRun = [&](std::size_t b, std::size_t r) {
        if (runWidth[b] > 0)
            vertical.push_back(
                {colEdges_[b], rowEdges_[runFrom[b]], colEdges_[b], rowEdges_[r], runWidth[b]});
    };
    auto fitted = fitted_.begin();
    for (int r = printed_.row1; r <= printed_.row2; ++r) {
        const std::size_t ri = std::size_t(r - printed_.row1);
        std::fill(below.begin(), below.end(), 0.0);
        std::fill(down.begin(), down.end(), 0.0);
        model.forEachCell(r, [&](int c, const detail::StoredCell& cell) {
            if (cell.format == 0 || c < printed_.col1 || c > printed_.col2)
                return;
            const CellFormat& f = model.formats().at(cell.format);
            if (f.pattern != 0) {
                const std::uint32_t fill = f.pattern == xlPatternSolid ? f.fillRgb : kDotted;
                if (!patterned_.empty() && patterned_.back().row1 == r &&
                    patterned_.back().col2 == c - 1 && patternFills_.back() == fill) {
                    patterned_.back().col2 = c;
                } else {
                    patterned_.push_back({r, c, r, c});
                    patternFills_.push_back(fill);
                }
            }
            const std::size_t ci = std::size_t(c - printed_.col1);
            const auto put = [](double& slot, double w) { slot = std::max(slot, w); };
            if (const double w = edgeWidth(f.top); w > 0 && !inside(r - 1, c, r, c))
                put(above[ci], w);
            if (const double w = edgeWidth(f.bottom); w > 0 && !inside(r, c, r + 1, c))
                put(below[ci], w);
            if (const double w = edgeWidth(f.left); w > 0 && !inside(r, c - 1, r, c))
                put(down[ci], w);
            if (const double w = edgeWidth(f.right); w > 0 && !inside(r, c, r, c + 1))
                put(down[ci + 1], w);
        });
        // A fitted row draws the lines between its cells where fitRow put them.
        while (fitted != fitted_.end() && fitted->row < r)
            ++fitted;
        for (auto f = fitted; f != fitted_.end() && f->row == r; ++f)
            for (int c = f->origin + 1; c <= printed_.col2; ++c)
                down[std::size_t(c - printed_.col1)] = 0.0;
        across(ri, above);
        std::swap(above, below);
        for (std::size_t b = 0; b <= cols; ++b) {
            if (down[b] == runWidth[b])
                continue;
            endRun(b, ri);
            runWidth[b] = down[b];
            runFrom[b] = ri;
        }
    }
    across(rows, above);
    for (std::size_t b = 0; b <= cols; ++b)
        endRun(b, rows);
    // Down lines after the lines across, column by column from the top.
    std::sort(vertical.begin(), vertical.end(), [](const EdgeLine& a, const EdgeLine& b) {
        return a.x1 != b.x1 ? a.x1 < b.x1 : a.y1 < b.y1;
    });
    edges_.insert(edges_.end(), vertical.begin(), vertical.end());
    for (const FittedRow& f : fitted_)
        for (const auto& [at, w] : f.lines)
            edges_.push_back({at, y(f.row), at, y(f.row + 1), w});
}

void SheetGeometry::indexMerges(const std::vector<Area>& merges)
{
    const std::size_t rows = std::size_t(printed_.row2 - printed_.row1 + 1);
    // Counted first, then placed: one array for all rows.
    mergeRowStart_.assign(rows + 1, 0);
    const auto eachRow = [&](auto visit) {
        for (std::size_t i = 0; i < merges.size(); ++i) {
            const Area& a = merges[i];
            const int c1 = std::max(a.col1, printed_.col1), c2 = std::min(a.col2, printed_.col2);
            if (c1 > c2)
                continue;
            for (int r = std::max(a.row1, printed_.row1); r <= std::min(a.row2, printed_.row2); ++r)
                visit(std::size_t(r - printed_.row1), MergeSpan{c1, c2, int(i) + 1});
        }
    };
    eachRow([&](std::size_t ri, const MergeSpan&) { ++mergeRowStart_[ri + 1]; });
    for (std::size_t ri = 0; ri < rows; ++ri)
        mergeRowStart_[ri + 1] += mergeRowStart_[ri];
    mergeSpans_.assign(mergeRowStart_.back(), MergeSpan{});
    std::vector<std::uint32_t> next(mergeRowStart_.begin(), mergeRowStart_.end() - 1);
    eachRow([&](std::size_t ri, const MergeSpan& span) { mergeSpans_[next[ri]++] = span; });
    for (std::size_t ri = 0; ri < rows; ++ri)
        std::sort(mergeSpans_.begin() + mergeRowStart_[ri], mergeSpans_.begin() + mergeRowStart_[ri + 1],
                  [](const MergeSpan& a, const MergeSpan& b) { return a.col1 < b.col1; });
}

int SheetGeometry::mergeIndex(int row, int col) const
{
    if (row < printed_.row1 || row > printed_.row2 || col < printed_.col1 || col > printed_.col2)
        return 0;
    const std::size_t ri = std::size_t(row - printed_.row1);
    const auto first = mergeSpans_.begin() + mergeRowStart_[ri];
    const auto last = mergeSpans_.begin() + mergeRowStart_[ri + 1];
    // The last span beginning at or before col; merged areas never overlap.
    auto span = std::upper_bound(first, last, col,
                                 [](int c, const MergeSpan& s) { return c < s.col1; });
    if (span == first)
        return 0;
    --span;
    return col <= span->col2 ? span->index : 0;
}

} // namespace xl::render
