#include "SheetGeometry.h"
#include "SheetUnits.h"
#include "TextLines.h"
#include "automation/Objects.h"

#include <algorithm>
#include <numeric>

namespace xl::render {

using namespace units;

namespace {

// Shares available among cells that want the given widths: each gets what it wants when all
// fit; otherwise no cell gets more than an equal share of what the narrower ones leave.
std::vector<double> fitWidths(const std::vector<double>& wanted, double available)
{
    if (std::accumulate(wanted.begin(), wanted.end(), 0.0) <= available)
        return wanted;
    std::vector<double> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    double left = available;
    double cap = 0.0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        cap = left / double(sorted.size() - i);
        if (sorted[i] > cap)
            break;
        left -= sorted[i];
    }
    std::vector<double> out;
    for (double w : wanted)
        out.push_back(std::min(w, cap));
    return out;
}

} // namespace

// The role row of a record with many or long labels writes its cells past the frame: each
// label from where the one before it ends. Printed, the row keeps the page's width: its cells
// from its first text on share the width up to the last printed column (fitWidths), each
// label wraps inside its own cell, and the lines between the cells move with them.
void SheetGeometry::fitRow(const Worksheet& sheet, int row)
{
    const detail::SheetModel& model = sheet.impl().model;
    std::vector<int> starts; // the columns of its texts
    int rowEnd = 0;
    model.forEachCell(row, [&](int c, const detail::StoredCell& cell) {
        rowEnd = std::max(rowEnd, c);
        if (cell.written && (cell.textLength > 0 || cell.formula != 0) && mergeIndex(row, c) == 0)
            starts.push_back(c);
    });
    if (starts.empty())
        return;
    const auto format = [&](int c) -> const CellFormat& {
        return model.formats().at(model.cell(row, c).format);
    };
    std::vector<int> ends;
    std::vector<double> wanted;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ends.push_back(i + 1 < starts.size() ? starts[i + 1] - 1 : rowEnd);
        double w = 0.0;
        for (int c = starts[i]; c <= ends.back(); ++c)
            w += columnTwips(sheet.columnWidth(c));
        wanted.push_back(w);
    }
    FittedRow fitted{row, std::min(starts.front(), printed_.col2), {}};
    const double left = x(fitted.origin);
    const std::vector<double> widths = fitWidths(wanted, x(printed_.col2 + 1) - left);
    double at = left;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const detail::StoredCell cell = model.cell(row, starts[i]);
        const CellFormat& f = format(starts[i]);
        const int col = std::min(starts[i], printed_.col2);
        TextBox text =
            boxFor({row, col, row, col}, f.fontSize > 0 ? f.fontSize : kStandardFontSize);
        text.fitted = true;
        fittedTexts_.emplace_back(std::uint32_t(texts_.size()), std::pair(at, at + widths[i]));
        setLines(text, layOutLines(drawnText(model.text(cell)), faces_, text.fontSize,
                                   std::max(widths[i] - 2 * kHorizontalPadding, 1.0), true));
        texts_.push_back(std::move(text));
        at += widths[i];
        double line = edgeWidth(format(ends[i]).right);
        if (i + 1 < starts.size())
            line = std::max(line, edgeWidth(format(starts[i + 1]).left));
        if (line > 0)
            fitted.lines.emplace_back(at, line);
    }
    fitted_.push_back(std::move(fitted));
}

} // namespace xl::render
