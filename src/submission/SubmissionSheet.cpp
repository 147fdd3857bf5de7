/*
 * Sets the column widths and runs the four parts in order down the sheet, each starting at the row
 * the one before returned, while they fill the same BuiltSheet.
 */
#include "SubmissionSheet.h"

namespace vitaro::submission {

int gap(Grid& grid, int row)
{
    grid.rowHeight(row, kGapPoints);
    return row + 1;
}

BuiltSheet layOutSubmission(Grid& grid, const Sheet& sheet, const QList<Record>& records,
                            const Options& options)
{
    BuiltSheet built;
    grid.sheet()
        .columns(QStringLiteral("A:") + xl::columnName(kGridColumns))
        .setColumnWidth(kUnitWidth);
    int row = writeHeader(grid, 1, sheet, options, built);
    row = writeTexts(grid, row, sheet, built);
    row = writeExperience(grid, row, sheet, records, built);
    row = writeProjects(grid, row, sheet, records, options, built);
    // row is the next free one here; the cut flag is complete only after all parts have written.
    built.lastRow = row - 1;
    built.textCut = grid.textCut();
    return built;
}

} // namespace vitaro::submission
