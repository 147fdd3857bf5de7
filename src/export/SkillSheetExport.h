#pragma once

#include "SheetSnapshot.h"

#include <QString>

namespace vitaro {
class TForm2;
}

namespace vitaro::sheetexport {

// Writes the sheet as a printable skill sheet into a new workbook of the export
// spreadsheet, saves it as fileName, shows it, restarts the record spreadsheet and reports
// completion. The records come from the record table in the working folder. count ends at
// the number of records written. An error ends the export at its step, with nothing saved
// unless it came after the save, and no report of completion.
void exportSkillSheet(TForm2& form2, const SheetSnapshot& sheet, const QString& fileName,
                      int& count);

// A4 portrait at a scale where a page of the layout fits one printed page, centred.
void setUpPrinting(TForm2& form2);

} // namespace vitaro::sheetexport
