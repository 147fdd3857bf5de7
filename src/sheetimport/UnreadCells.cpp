/*
 * Turns every cell still unread in the grid into a leftover, either alone or under the label to
 * its left. It works from the grid's read marks, so it belongs after the code that reads cells for
 * their values.
 */
#include "UnreadCells.h"

#include "CellText.h"
#include "ImportDates.h"
#include "LabelText.h"

namespace vitaro::sheetimport {
namespace {

// Longer texts are values or sentences, not labels.
constexpr qsizetype kLongestLabel = 12;

bool looksLikeLabel(const workbook::Cell& cell)
{
    if (cell.kind != workbook::ValueKind::Text)
        return false;
    const QString label = normalisedLabel(cell.text);
    // Any day stands for 「現在」, so the one given here does not matter.
    return !label.isEmpty() && label.size() <= kLongestLabel &&
           !readImportDate(label, QDate(2000, 1, 1));
}

} // namespace

void leaveUnreadCells(SheetGrid& grid)
{
    for (const int row : grid.rows()) {
        const std::vector<const workbook::Cell*>& cells = grid.row(row);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const workbook::Cell& cell = *cells[i];
            if (grid.isRead(cell))
                continue;
            const workbook::Cell* next = i + 1 < cells.size() ? cells[i + 1] : nullptr;
            // In a row of three unread short texts A, B and C, A names B and C is left over alone.
            // A label whose neighbour was already read has no value to name, so it is left over as
            // well.
            if (next && !grid.isRead(*next) && looksLikeLabel(cell)) {
                grid.markRead(cell);
                grid.leave(*next, cellText(*next, grid.date1904()),
                           noPlaceFor(normalisedLabel(cell.text)));
                // The value is dealt with, so it must not be tried as a label for the cell after
                // it.
                ++i;
            } else {
                grid.leave(cell, cellText(cell, grid.date1904()),
                           QStringLiteral("シートに入れる欄がありません"));
            }
        }
    }
}

} // namespace vitaro::sheetimport
