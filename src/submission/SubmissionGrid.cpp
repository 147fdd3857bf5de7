/*
 * Turns boxes and styles into calls on the spreadsheet. put() goes through fill(), which merges
 * the box and applies the look lookOf() gives for the style, and then writes the text; the methods
 * that draw lines all end in edge(). Besides the sheet itself, the state kept is a flag that some
 * text was too long for a cell.
 */
#include "SubmissionGrid.h"

#include "automation/XlsxText.h"

namespace vitaro::submission {
namespace {

constexpr std::uint32_t kShade = 0xD9D9D9; // white darkened by 15 %: prints as a light grey

struct Look {
    double size = 10.0;
    bool bold = false;
    bool shaded = false;
    int horizontal = xl::xlGeneral;
    int vertical = xl::xlTop;
    bool wrap = true;
};

Look lookOf(Style style)
{
    switch (style) {
    case Style::Title:
        return {16.0, true, false, xl::xlCenter, xl::xlCenter, true};
    case Style::AsOf:
        return {9.5, false, false, xl::xlRight, xl::xlBottom, false};
    case Style::Heading:
        return {10.5, true, true, xl::xlLeft, xl::xlCenter, false};
    case Style::Label:
        return {9.5, false, true, xl::xlCenter, xl::xlCenter, false};
    case Style::Value:
        return {10.0, false, false, xl::xlLeft, xl::xlTop, true};
    case Style::Strong:
        return {10.0, true, false, xl::xlLeft, xl::xlTop, true};
    case Style::Centred:
        return {9.5, false, false, xl::xlCenter, xl::xlTop, true};
    case Style::Field:
        return {10.0, false, false, xl::xlLeft, xl::xlCenter, true};
    case Style::FieldCentred:
        return {10.0, false, false, xl::xlCenter, xl::xlCenter, true};
    case Style::Vertical:
        return {8.0, false, true, xl::xlCenter, xl::xlTop, true};
    }
    return {};
}

} // namespace

Grid::Grid(xl::SheetRef sheet) : sheet_(std::move(sheet)) {}

xl::Range Grid::range(const Box& box) const
{
    const QString first = xl::columnName(box.col1) + QString::number(box.row1);
    // A single cell is named like "B3", a larger box like "B3:F4".
    if (box.row1 == box.row2 && box.col1 == box.col2)
        return sheet_->range(first);
    return sheet_->range(first + u':' + xl::columnName(box.col2) + QString::number(box.row2));
}

void Grid::fill(const Box& box, Style style)
{
    const Look look = lookOf(style);
    xl::Range cells = range(box);
    if (box.row1 != box.row2 || box.col1 != box.col2)
        cells.setMergeCells(true);
    cells.font().setSize(look.size);
    // Bold, shading and wrapping are switched on but not off, so a box filled twice keeps them
    // from its first style.
    if (look.bold)
        cells.font().setBold(true);
    if (look.shaded)
        cells.interior().setColor(kShade);
    cells.setHorizontalAlignment(look.horizontal);
    cells.setVerticalAlignment(look.vertical);
    if (look.wrap)
        cells.setWrapText(true);
}

void Grid::put(const Box& box, const QString& text, Style style)
{
    fill(box, style);
    // A merged area holds its value in its top-left cell, so the text goes there and not to the
    // whole box.
    range({box.row1, box.col1, box.row1, box.col1}).setValue(text);
    // Once set the flag stays set, so it can be read after the whole sheet is drawn.
    if (!xl::detail::fitsInCell(text))
        textCut_ = true;
}

void Grid::rowHeight(int row, double points)
{
    sheet_->range(QStringLiteral("A%1").arg(row)).setRowHeight(points);
}

void Grid::edge(const Box& box, int index, bool heavy)
{
    xl::Border b = range(box).borders(index);
    b.setLineStyle(xl::xlContinuous);
    b.setWeight(heavy ? xl::xlMedium : xl::xlThin);
}

// Draws the four outer edges; lines between cells come from framing the smaller boxes one by one.
// Boxes that share an edge share its line, so the later call decides the weight.
void Grid::frame(const Box& box, bool heavy)
{
    for (const int index : {xl::xlEdgeLeft, xl::xlEdgeTop, xl::xlEdgeBottom, xl::xlEdgeRight})
        edge(box, index, heavy);
}

void Grid::sides(const Box& box)
{
    edge(box, xl::xlEdgeLeft, true);
    edge(box, xl::xlEdgeRight, true);
}

void Grid::top(const Box& box, bool heavy)
{
    edge(box, xl::xlEdgeTop, heavy);
}

void Grid::bottom(const Box& box, bool heavy)
{
    edge(box, xl::xlEdgeBottom, heavy);
}

} // namespace vitaro::submission
