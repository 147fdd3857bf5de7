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
    // Widths of the lines along each row boundary (rows + 1 of them, cols segments each) and
    // each column boundary; a line two cells share is drawn once, at the heavier weight.
    std::vector<double> across((rows + 1) * cols, 0.0);
    std::vector<double> down((cols + 1) * rows, 0.0);
    // Whether the line between two neighbouring cells lies within one merged area.
    const auto inside = [this](int r1, int c1, int r2, int c2) {
        const int m = mergeIndex(r1, c1);
        return m != 0 && m == mergeIndex(r2, c2);
    };
    for (int r = printed_.row1; r <= printed_.row2; ++r) {
        for (int c = printed_.col1; c <= printed_.col2; ++c) {
            const detail::StoredCell cell = model.cell(r, c);
            if (cell.format == 0)
                continue;
            const CellFormat& f = model.formats().at(cell.format);
            if (f.pattern != 0) {
                if (!patterned_.empty() && patterned_.back().row1 == r &&
                    patterned_.back().col2 == c - 1)
                    patterned_.back().col2 = c;
                else
                    patterned_.push_back({r, c, r, c});
            }
            const std::size_t ri = std::size_t(r - printed_.row1);
            const std::size_t ci = std::size_t(c - printed_.col1);
            const auto put = [](double& slot, double w) { slot = std::max(slot, w); };
            if (const double w = edgeWidth(f.top); w > 0 && !inside(r - 1, c, r, c))
                put(across[ri * cols + ci], w);
            if (const double w = edgeWidth(f.bottom); w > 0 && !inside(r, c, r + 1, c))
                put(across[(ri + 1) * cols + ci], w);
            if (const double w = edgeWidth(f.left); w > 0 && !inside(r, c - 1, r, c))
                put(down[ci * rows + ri], w);
            if (const double w = edgeWidth(f.right); w > 0 && !inside(r, c, r, c + 1))
                put(down[(ci + 1) * rows + ri], w);
        }
    }
    // A fitted row draws the lines between its cells where fitRow put them.
    for (const FittedRow& f : fitted_)
        for (int c = f.origin + 1; c <= printed_.col2; ++c)
            down[std::size_t(c - printed_.col1) * rows + std::size_t(f.row - printed_.row1)] = 0.0;
    // Runs of one width become one line each.
    for (std::size_t b = 0; b <= rows; ++b)
        for (std::size_t c = 0; c < cols;) {
            const double w = across[b * cols + c];
            std::size_t end = c + 1;
            while (end < cols && across[b * cols + end] == w)
                ++end;
            if (w > 0)
                edges_.push_back({colEdges_[c], rowEdges_[b], colEdges_[end], rowEdges_[b], w});
            c = end;
        }
    for (std::size_t b = 0; b <= cols; ++b)
        for (std::size_t r = 0; r < rows;) {
            const double w = down[b * rows + r];
            std::size_t end = r + 1;
            while (end < rows && down[b * rows + end] == w)
                ++end;
            if (w > 0)
                edges_.push_back({colEdges_[b], rowEdges_[r], colEdges_[b], rowEdges_[end], w});
            r = end;
        }
    for (const FittedRow& f : fitted_)
        for (const auto& [at, w] : f.lines)
            edges_.push_back({at, y(f.row), at, y(f.row + 1), w});
}

int SheetGeometry::mergeIndex(int row, int col) const
{
    if (row < printed_.row1 || row > printed_.row2 || col < printed_.col1 || col > printed_.col2)
        return 0;
    const std::size_t cols = std::size_t(printed_.col2 - printed_.col1 + 1);
    return mergeOf_[std::size_t(row - 1) * cols + std::size_t(col - printed_.col1)];
}

} // namespace xl::render
