#pragma once

#include "Layout.h"
#include "service/SheetSnapshot.h"

#include <QDate>

namespace vitaro::sheetexport {

class PageBreakPlan;

// The title line and the framed header, rows 1 to 5, with the work-history heading in
// row 5. today: the export date, which also dates the age stored with its formula.
void writeHeaderBlock(Layout& layout, const SheetSnapshot& sheet, const QDate& today);

// Work history, qualifications, skills and the self-presentation block, then the first
// outer frame. Returns the running row: the last row of the self-presentation block.
int writeTextSections(Layout& layout, const SheetSnapshot& sheet);

// The project heading and one block per record of the record table, read in the reading
// spreadsheet. Takes the running row, returns the new one; count ends at the number of
// records written; plan collects the separator and page-break rows.
int writeProjectSection(Layout& layout, const SheetSnapshot& sheet, int b, PageBreakPlan& plan,
                        int& count);

} // namespace vitaro::sheetexport
