/*
 * Passes drawing calls on to ExportBook and remembers what the export needs later: whether a text
 * was too long for a cell, and which rows hold headings.
 */
#include "Layout.h"

#include "automation/XlsxText.h"
#include "ExportBook.h"

#include <algorithm>
#include <climits>

namespace vitaro::sheetexport {

void Layout::expectRows(qint64 lastRow)
{
    // A few rows more, for the frame and the rows under the last block.
    constexpr qint64 kMargin = 8;
    // Added in 64 bits and capped before the cast, so a lastRow near INT_MAX does not overflow
    // int.
    book_.setWorkSheet->reserveRows(int(std::min<qint64>(lastRow + kMargin, INT_MAX)));
}

void Layout::write(int row, int col, const QString& text)
{
    // Once set, the flag stays set; the text is still passed on whole.
    if (!xl::detail::fitsInCell(text))
        textCut_ = true;
    book_.text_excel_putout(row, col, text);
}

void Layout::frame(int col1, int row1, int col2, int row2)
{
    book_.Set_Line_Around(col1, row1, col2, row2);
}

void Layout::merge(int col1, int row1, int col2, int row2)
{
    book_.set_cellMerge(col1, row1, col2, row2);
}

void Layout::ruleUnder(int row)
{
    book_.Set_Line_BordersHorizotal(kLeftColumn, row, kRightColumn, row);
}

void Layout::heading(int row, const QString& caption)
{
    write(row, kLeftColumn, caption + kHeadingColon);
    headingRows_.push_back(row);
}

} // namespace vitaro::sheetexport
