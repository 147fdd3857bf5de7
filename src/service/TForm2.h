#pragma once

#include "Dialogs.h"
#include "RecordEditor.h"
#include "automation/Engine.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace vitaro {

// Index 0 -> "A", 25 -> "Z", 26 -> "AA": the engine's column naming (xl::columnName, which
// refuses an index past the last column with xl::Error).
QString column_letters(int Index);

// The service form: never shown. It holds every reference to the spreadsheet application
// (the record spreadsheet, the export spreadsheet and the reading spreadsheet), the record
// operations on the record table and the cell and range operations of the export.
class TForm2 : public QObject {
    Q_OBJECT
public:
    TForm2(Dialogs& dialogs, RecordEditor& form1, QObject* parent = nullptr);
    ~TForm2() override;

    // The working folder of the main window, ending with "/".
    void setAppDir(const QString& appDir) { AppDir = appDir; }
    QString AppDir;

    // The record spreadsheet.
    xl::AppRef setExcel3;
    xl::AppRef setWorkbook3; // the same application, as its Application property gives it
    xl::SheetRef setWorkSheet3;
    // The export spreadsheet and the reading spreadsheet.
    xl::AppRef setExcel;
    xl::AppRef setExcel2;
    xl::BookRef setWorkBook;
    xl::SheetRef setWorkSheet;
    xl::SheetRef setWorkSheet2;
    std::int32_t lineColor = 0;

    // Starts (true) or tells to quit (false) the record spreadsheet.
    void CSVselecter_switch(bool sw);
    // Removes DirName with everything in it; the first failure stops all further deleting.
    bool ForceRemoveDir(const QString& DirName);

    // Cell and range operations on the export sheet setWorkSheet.
    bool Create_excelBook(const QString& SheetName);
    void SetWorkSHeetSize();
    bool text_excel_putout(const xl::SheetRef& sheet, int Row, int Col, const QString& Value);
    bool text_excel_putout(const xl::AppRef& app, int Row, int Col, const QString& Value);
    QString text_excel_putin(const xl::SheetRef& sheet, int Row, int Col);
    // (first column, first row, last column, last row), whatever the names say.
    bool set_CellPattern(int StartRow, int EndRow, int StartCol, int EndCol);
    bool Set_Line_Around(int StartRow, int EndRow, int StartCol, int EndCol);
    bool Set_Line_BordersHorizotal(int StartRow, int EndRow, int StartCol, int EndCol);
    bool set_cellMerge(int StartRow, int EndRow, int StartCol, int EndCol);
    bool setline2(int StartCol, int EndCol, int StartRow, int EndRow);
    bool setPrint(int StartCol, int EndCol, int StartRow, int EndRow);
    bool save_Excel(const xl::AppRef& Excel, const QString& Names);

    // Record operations on the record table and the record counter (see RecordFiles.h).
    bool csv_set3(const QString& csvname, int i, bool sw);
    bool save_csv(const QString& csvname, int i);
    bool setinsert_csv(const QString& csvname, int i);
    bool setDelete_csv(const QString& csvname, int i);

    Dialogs& dialogs() const { return dialogs_; }
    RecordEditor& form1() const { return form1_; }

private:
    Dialogs& dialogs_;
    RecordEditor& form1_;
};

} // namespace vitaro
