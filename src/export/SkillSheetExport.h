#pragma once

#include "ExportBook.h"
#include "PageBreaks.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QList>
#include <QString>

#include <vector>

namespace vitaro::sheetexport {

// The skill sheet laid out on the export sheet, and where its parts lie: what a second
// output needs to cut the same sheet into pages.
struct BuiltSheet {
    int lastRow = 0;              // the last row the layout uses
    std::vector<int> headingRows; // the first row of each section, top to bottom
    PageBreakPlan pageBreaks;     // the manual breaks and every record's block
    bool textCut = false;         // a text was longer than a cell holds and was cut
};

// Lays the sheet out as a printable skill sheet in a new workbook of the export spreadsheet
// book, dated today, print set-up included; records are the sheet's records in order. count
// ends at the number of records written, also when a step fails. What the user is to be told
// on the way is in book's notes.
// ageText, when given, stands in the age cell of an anonymised copy, and the birth date is
// left out (no date, no formula that holds it).
BuiltSheet buildSkillSheet(ExportBook& book, const Sheet& sheet, const QList<Record>& records,
                           int& count, const QString& ageText = {});

// Saves the built workbook as fileName and shows it; the report of completion (after the
// notice of a text that was cut) goes to book's notes.
void finishExport(ExportBook& book, const BuiltSheet& built, const QString& fileName);

// Both steps: an error ends the export at its step, with nothing saved unless it came after
// the save, and no report of completion.
void exportSkillSheet(ExportBook& book, const Sheet& sheet, const QList<Record>& records,
                      const QString& fileName, int& count, const QString& ageText = {});

// The largest print scale, in percent and at most 100, at which the tallest page between
// the manual breaks of plan fits an A4 page; the layout ends at lastRow.
int printScale(const PageBreakPlan& plan, int lastRow);

// A4 portrait at printScale, centred, with the page number and count in the footer.
void setUpPrinting(ExportBook& book, const PageBreakPlan& plan, int lastRow);

} // namespace vitaro::sheetexport
