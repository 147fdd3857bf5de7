/*
 * Changes the lines around and inside an area by rewriting the edges stored in its cells' formats.
 * Each setter checks its value first, so a refused one leaves the sheet untouched, then passes a
 * small change to changeEdges(), which picks the cells and the edge that the border index means.
 * The shared pointer keeps the sheet alive as long as the Border.
 */
#include "automation/Objects.h"
#include "automation/XlConstants.h"

namespace xl {
namespace {

using detail::SheetModel;

// The cells whose own edge makes up border index of area, and which edge of them.
void changeEdges(SheetModel& model, const Area& a, int index,
                 const std::function<void(Edge&)>& change)
{
    const auto apply = [&](const Area& cells, Edge CellFormat::*edge) {
        if (cells.row1 > cells.row2 || cells.col1 > cells.col2)
            return; // no inside line in a single row or column
        model.updateFormat(cells, [&](CellFormat& f) { change(f.*edge); });
    };
    switch (index) {
    case xlEdgeLeft:
        return apply({a.row1, a.col1, a.row2, a.col1}, &CellFormat::left);
    case xlEdgeTop:
        return apply({a.row1, a.col1, a.row1, a.col2}, &CellFormat::top);
    case xlEdgeBottom:
        return apply({a.row2, a.col1, a.row2, a.col2}, &CellFormat::bottom);
    case xlEdgeRight:
        return apply({a.row1, a.col2, a.row2, a.col2}, &CellFormat::right);
    case xlInsideVertical:
        // An inside line is written once, on the cell to its left: for columns 2 to 4 these are
        // the right edges of 2 and 3. A single column leaves col2 - 1 below col1, and apply() does
        // nothing.
        return apply({a.row1, a.col1, a.row2, a.col2 - 1}, &CellFormat::right);
    case xlInsideHorizontal:
        return apply({a.row1, a.col1, a.row2 - 1, a.col2}, &CellFormat::bottom);
    // Other indexes change nothing and raise no error.
    default:
        return;
    }
}

} // namespace

Border::Border(std::shared_ptr<Worksheet> sheet, Area area, int index)
    : sheet_(std::move(sheet)), area_(area), index_(index)
{
}

void Border::setLineStyle(int style)
{
    if (!detail::isLineStyle(style))
        throw Error(QStringLiteral("罫線の種類が正しくありません: %1").arg(style));
    const int stored = style == xlNone ? 0 : style;
    changeEdges(sheet_->impl().change(), area_, index_, [stored](Edge& e) {
        e.lineStyle = stored;
        // Removing the line also resets weight, colour and tint, so a line drawn later does not
        // inherit them.
        if (stored == 0)
            e = Edge{};
    });
}

void Border::setWeight(int weight)
{
    if (!detail::isWeight(weight))
        throw Error(QStringLiteral("罫線の太さが正しくありません: %1").arg(weight));
    changeEdges(sheet_->impl().change(), area_, index_, [weight](Edge& e) {
        e.weight = weight;
        if (e.lineStyle == 0)
            e.lineStyle = xlContinuous; // a weight alone draws a line
    });
}

void Border::setColorIndex(int index)
{
    // Both spellings of automatic are stored as 0, outside the palette's 1 to 56.
    const bool automatic = index == 0 || index == xlAutomatic;
    if (!automatic && (index < 1 || index > 56))
        throw Error(QStringLiteral("色番号が正しくありません: %1").arg(index));
    const int stored = automatic ? 0 : index;
    changeEdges(sheet_->impl().change(), area_, index_, [stored](Edge& e) {
        e.colorIndex = stored;
        if (e.lineStyle == 0)
            e.lineStyle = xlContinuous; // a colour alone draws a line
    });
}

void Border::setTintAndShade(double value)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(value >= -1.0 && value <= 1.0))
        throw Error(QStringLiteral("TintAndShade は -1 から 1 までです: %1").arg(value));
    // Unlike a weight or a colour, a tint leaves the line style as it is and draws no line.
    changeEdges(sheet_->impl().change(), area_, index_,
                [value](Edge& e) { e.tintAndShade = value; });
}

} // namespace xl
