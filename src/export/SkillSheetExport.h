#pragma once

#include "PageBreaks.h"
#include "service/SheetSnapshot.h"

#include <QString>

#include <vector>

namespace vitaro {
class TForm2;
}

namespace vitaro::sheetexport {

// The skill sheet laid out on the export sheet, and where its parts lie: what a second
// output needs to cut the same sheet into pages.
struct BuiltSheet {
    int lastRow = 0;              // the last row the layout uses
    std::vector<int> headingRows; // the first row of each section, top to bottom
    PageBreakPlan pageBreaks;     // the manual breaks and every record's block
    bool textCut = false;         // a text was longer than a cell holds and was cut
};

// Lays the sheet out as a printable skill sheet in a new workbook of the export spreadsheet,
// dated today, print set-up included. The records come from the record table in the working
// folder; count ends at the number of records written, also when a step fails.
BuiltSheet buildSkillSheet(TForm2& form2, const SheetSnapshot& sheet, int& count);

// Saves the built workbook as fileName, shows it, restarts the record spreadsheet and reports
// completion (telling first when a text was cut).
void finishExport(TForm2& form2, const BuiltSheet& built, const QString& fileName);

// Both steps: an error ends the export at its step, with nothing saved unless it came after
// the save, and no report of completion.
void exportSkillSheet(TForm2& form2, const SheetSnapshot& sheet, const QString& fileName,
                      int& count);

// The largest print scale, in percent and at most 100, at which the tallest page between
// the manual breaks of plan fits an A4 page; the layout ends at lastRow.
int printScale(const PageBreakPlan& plan, int lastRow);

// A4 portrait at printScale, centred, with the page number and count in the footer.
void setUpPrinting(TForm2& form2, const PageBreakPlan& plan, int lastRow);

} // namespace vitaro::sheetexport
