#pragma once

#include "ImportedSheet.h"
#include "workbook/WorkbookCells.h"

#include <QDate>

namespace vitaro::sheetimport {

// Whether worksheet is laid out as the program's submission layout (提出用) lays a sheet out:
// the header's labels 氏名, 最寄駅 and 最終学歴 in the first column of rows 3 to 5.
bool isSubmissionLayout(const workbook::Worksheet& worksheet);

// Reads a worksheet of the submission layout back into a sheet, over base: the header, the
// four texts under their headings, and the project table with its field names, role labels
// and ○ marks. The layout shows months, not days: a start is the first day of its month, an
// end the last; 「現在」 is today. It shows the age, not the birth date: the age is left over.
ImportedSheet importSubmissionLayout(const workbook::Worksheet& worksheet, const Sheet& base,
                                     const QDate& today);

} // namespace vitaro::sheetimport
