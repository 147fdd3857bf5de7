#pragma once

#include "Layout.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QList>

#include <QDate>

namespace vitaro::sheetexport {

class PageBreakPlan;

// The title line and the framed header, rows 1 to 5, with the work-history heading in
// row 5. today: the export date, which also dates the age stored with its formula.
// ageText: see buildSkillSheet.
void writeHeaderBlock(Layout& layout, const Sheet& sheet, const QDate& today,
                      const QString& ageText = {});

// Work history, qualifications, skills and the self-presentation block, then the first
// outer frame. Returns the running row: the last row of the self-presentation block.
int writeTextSections(Layout& layout, const Sheet& sheet);

// The project heading and one block per record, in order up to the first without a start
// date. Takes the running row, returns the new one; count ends at the number of records
// written; plan collects the separator and page-break rows.
int writeProjectSection(Layout& layout, const Sheet& sheet, const QList<Record>& records, int b,
                        PageBreakPlan& plan, int& count);

} // namespace vitaro::sheetexport
