#pragma once

#include "automation/Engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

namespace vitaro::sheetexport {

// Test seam: called with the export spreadsheet right after Create_excelBook starts it, as
// the user's own settings of that application would apply (SheetsInNewWorkbook, say). An
// empty function removes it.
void setExportApplicationHook(std::function<void(xl::Application&)> hook);

// The sheet name Create_excelBook gives the export sheet for a person's name: the
// characters it refuses become blanks, and whatever the workbook format still refuses is
// made valid (at most 31 characters, none of / ? or control characters, no apostrophe at
// either end, never empty). replaced: whether any character was replaced.
struct ExportSheetName {
    QString name;
    bool replaced = false;
};
ExportSheetName exportSheetName(const QString& personName);

// Index 0 -> "A", 25 -> "Z", 26 -> "AA": the engine's column naming (xl::columnName, which
// refuses an index past the last column with xl::Error).
QString column_letters(int Index);

// The export spreadsheet: the engine application a layout writes into, its workbook and the
// one sheet of it, with the cell and range operations the layout draws with. What the user is
// to be told on the way (a name or a text whose characters were replaced) is kept in notes,
// in order, for the caller to show; nothing here shows a message.
class ExportBook {
public:
    xl::AppRef setExcel;
    xl::BookRef setWorkBook;
    xl::SheetRef setWorkSheet;
    std::int32_t lineColor = 0;

    // Starts the export spreadsheet with a new workbook of one sheet, named for SheetName.
    bool Create_excelBook(const QString& SheetName);
    void SetWorkSHeetSize();
    // Writes Value into (Row, 0-based Col) of the sheet as text, characters the cell writer
    // never stores made blanks (told in notes).
    bool text_excel_putout(int Row, int Col, const QString& Value);
    // (first column, first row, last column, last row), whatever the names say.
    bool set_CellPattern(int StartRow, int EndRow, int StartCol, int EndCol);
    bool Set_Line_Around(int StartRow, int EndRow, int StartCol, int EndCol);
    bool Set_Line_BordersHorizotal(int StartRow, int EndRow, int StartCol, int EndCol);
    bool set_cellMerge(int StartRow, int EndRow, int StartCol, int EndCol);
    bool setline2(int StartCol, int EndCol, int StartRow, int EndRow);
    bool setPrint(int StartCol, int EndCol, int StartRow, int EndRow);
    bool save_Excel(const QString& Names);

    // What the user is to be told, in the order it happened.
    const QStringList& notes() const { return notes_; }
    void tell(const QString& note) { notes_.append(note); }
    QStringList takeNotes() { return std::exchange(notes_, {}); }

private:
    QStringList notes_;
};

} // namespace vitaro::sheetexport
