/*
 * Gives lookups by row and column over a worksheet that it only refers to, so the worksheet must
 * outlive the Cells object and the pointers it returns.
 */
#include "ImportCells.h"

#include <algorithm>

namespace vitaro::sheetimport {

QString Cells::text(int row, int column) const
{
    const workbook::Cell* cell = at(row, column);
    return cell ? cell->text : QString();
}

QString Cells::name(int row, int column) const
{
    return worksheet_.name + u'!' + workbook::cellName(row, column);
}

const workbook::Area* Cells::mergeAt(int row, int column) const
{
    for (const workbook::Area& area : worksheet_.merges)
        if (area.firstRow == row && area.firstColumn == column)
            return &area;
    return nullptr;
}

std::vector<const workbook::Cell*> Cells::row(int row, int fromColumn) const
{
    const std::vector<workbook::Cell>& cells = worksheet_.cells;
    // The binary search relies on the cells being sorted by row, then column.
    auto it = std::lower_bound(cells.begin(), cells.end(), std::pair(row, fromColumn),
                               [](const workbook::Cell& cell, const std::pair<int, int>& place) {
                                   return std::pair(cell.row, cell.column) < place;
                               });
    std::vector<const workbook::Cell*> found;
    for (; it != cells.end() && it->row == row; ++it)
        found.push_back(&*it);
    return found;
}

// "A" and an empty line join to "A\r\n", and the added line end makes that "A\r\n\r\n". A single
// empty line stays an empty text.
QString rowLinesText(const QStringList& lines)
{
    QString text = lines.join(QStringLiteral("\r\n"));
    if (lines.size() > 1 && lines.last().isEmpty())
        text += QStringLiteral("\r\n");
    return text;
}

} // namespace vitaro::sheetimport
