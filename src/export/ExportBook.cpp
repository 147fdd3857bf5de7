#include "ExportBook.h"

#include "formats/Error.h"

namespace vitaro::sheetexport {
namespace {

// Characters the cell writer never stores; each becomes a blank.
constexpr QStringView kRefusedInCells = u"`!@$%^*{}[]\\|;><";

// Characters a person's name may not carry into the sheet name; each becomes a blank.
constexpr QStringView kRefusedInSheetNames = u"`!@#$%^&*+-_={}[]\\|:;><.,";

using xl::xlContinuous;
using xl::xlEdgeBottom;
using xl::xlEdgeLeft;
using xl::xlEdgeRight;
using xl::xlEdgeTop;
using xl::xlInsideHorizontal;
using xl::xlPatternGray8;
using xl::xlThick;

constexpr int kExportColumns = 156; // A to EZ
constexpr double kExportColumnWidth = 2;

std::function<void(xl::Application&)>& exportApplicationHook()
{
    static std::function<void(xl::Application&)> hook;
    return hook;
}

struct Cleaned {
    QString value;
    QString lastRemembered; // the value just before the last replacement
    bool replaced = false;
};

Cleaned cleanCellValue(const QString& value)
{
    Cleaned c{value, {}, false};
    for (QChar ch : kRefusedInCells) {
        if (!c.value.contains(ch))
            continue;
        c.lastRemembered = c.value;
        c.value.replace(ch, u' ');
        c.replaced = true;
    }
    return c;
}

QString cellText(int col0, int row)
{
    return column_letters(col0) + QString::number(row);
}

// (first column, first row, last column, last row) as range text.
QString rangeText(int col1, int row1, int col2, int row2)
{
    return cellText(col1, row1) + u':' + cellText(col2, row2);
}

double versionNumber(const xl::AppRef& app)
{
    const QString version = app->application()->version();
    bool ok = false;
    const double number = version.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("バージョンを数値として読めません: %1").arg(version));
    return number;
}

// Steps 1 to 4 of a thick rule along one edge of a block, as the rules between sections
// draw it.
void ruleEdge(const xl::Range& range, int index, bool oldVersion)
{
    xl::Border edge = range.borders(index);
    edge.setLineStyle(xlContinuous);
    edge.setColorIndex(0);
    if (oldVersion)
        edge.setTintAndShade(0);
    edge.setWeight(xlThick);
}

} // namespace

QString column_letters(int Index)
{
    return xl::columnName(Index + 1);
}

void setExportApplicationHook(std::function<void(xl::Application&)> hook)
{
    exportApplicationHook() = std::move(hook);
}

ExportSheetName exportSheetName(const QString& personName)
{
    ExportSheetName result{personName, false};
    QString& name = result.name;
    for (QChar ch : kRefusedInSheetNames) {
        if (name.contains(ch)) {
            name.replace(ch, u' ');
            result.replaced = true;
        }
    }
    // The workbook format refuses more than the list above, and DEL is kept out as well; an
    // export never fails for a name.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (xl::refusedInSheetName(name, i) || name[i].unicode() == 0x7F) {
            name[i] = u' ';
            result.replaced = true;
        }
    }
    xl::cutToSheetNameLength(name);
    if (name.startsWith(u'\'')) {
        name[0] = u' ';
        result.replaced = true;
    }
    if (name.endsWith(u'\'')) {
        name[name.size() - 1] = u' ';
        result.replaced = true;
    }
    if (name.isEmpty())
        name = QStringLiteral("Sheet1");
    return result;
}

bool ExportBook::Create_excelBook(const QString& SheetName)
{
    setExcel = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    setExcel->setVisible(false);
    if (exportApplicationHook())
        exportApplicationHook()(*setExcel);
    setExcel->setDisplayAlerts(false);
    setWorkBook = setExcel->workbooks().add();

    const ExportSheetName cleaned = exportSheetName(SheetName);
    if (cleaned.replaced)
        notes_.append(
            QStringLiteral("名前欄に不正な文字が入力されました:\r以下の不正文字列：") + SheetName +
            QStringLiteral("\r修正語の文字列:\r") + cleaned.name);

    const int sheets = setWorkBook->sheetsCount();
    if (sheets == 1) {
        setWorkSheet = setWorkBook->worksheets(sheets);
        setWorkSheet->setName(cleaned.name);
    } else if (sheets == 3) {
        setWorkSheet = setWorkBook->worksheets(3);
        // A name the first two sheets still carry ("Sheet1") is free once they are gone.
        const bool clash =
            setWorkBook->worksheets(1)->name().compare(cleaned.name, Qt::CaseInsensitive) == 0 ||
            setWorkBook->worksheets(2)->name().compare(cleaned.name, Qt::CaseInsensitive) == 0;
        if (!clash)
            setWorkSheet->setName(cleaned.name);
        setWorkBook->worksheets(2)->remove();
        setWorkBook->worksheets(1)->remove();
        if (clash)
            setWorkSheet->setName(cleaned.name);
    }
    return true;
}

void ExportBook::SetWorkSHeetSize()
{
    for (int col = 0; col < kExportColumns; ++col)
        setWorkSheet->columns(column_letters(col)).setColumnWidth(kExportColumnWidth);
}

bool ExportBook::set_CellPattern(int StartRow, int EndRow, int StartCol, int EndCol)
{
    setWorkSheet->range(rangeText(StartRow, EndRow, StartCol, EndCol))
        .interior()
        .setPattern(xlPatternGray8);
    return false;
}

bool ExportBook::Set_Line_Around(int StartRow, int EndRow, int StartCol, int EndCol)
{
    const xl::Range range = setWorkSheet->range(rangeText(StartRow, EndRow, StartCol, EndCol));
    for (int index : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight}) {
        xl::Border edge = range.borders(index);
        edge.setLineStyle(xlContinuous);
        edge.setWeight(xlThick);
        edge.setColorIndex(lineColor);
    }
    return false;
}

// A thick line under the block, drawn again as the top edge of the block one row lower.
bool ExportBook::Set_Line_BordersHorizotal(int StartRow, int EndRow, int StartCol, int EndCol)
{
    const bool oldVersion = versionNumber(setExcel) < 11;
    ruleEdge(setWorkSheet->range(rangeText(StartRow, EndRow, StartCol, EndCol)), xlEdgeBottom,
             oldVersion);
    ruleEdge(setWorkSheet->range(rangeText(StartRow, EndRow + 1, StartCol, EndCol + 1)), xlEdgeTop,
             oldVersion);
    return false;
}

bool ExportBook::set_cellMerge(int StartRow, int EndRow, int StartCol, int EndCol)
{
    xl::Range range = setWorkSheet->range(rangeText(StartRow, EndRow, StartCol, EndCol));
    range.setMergeCells(true);
    range.setWrapText(true);
    return false;
}

bool ExportBook::setline2(int StartCol, int EndCol, int StartRow, int EndRow)
{
    xl::Border inner = setWorkSheet->range(rangeText(StartCol, StartRow, EndCol, EndRow))
                           .borders(xlInsideHorizontal);
    inner.setLineStyle(xlContinuous);
    inner.setWeight(xlThick);
    return false;
}

// A manual page break between row EndRow and the row under it; StartRow is not used.
bool ExportBook::setPrint(int StartCol, int EndCol, int /*StartRow*/, int EndRow)
{
    const xl::Range under =
        setWorkSheet->range(rangeText(StartCol, EndRow + 1, EndCol, EndRow + 1));
    setWorkSheet->hPageBreaks().add(under);
    return false;
}

bool ExportBook::text_excel_putout(int Row, int Col, const QString& Value)
{
    const Cleaned c = cleanCellValue(Value);
    // User text is always stored as text: a value beginning with "=" never becomes a formula.
    setWorkSheet->range(cellText(Col, Row)).setValue(c.value);
    if (c.replaced)
        notes_.append(QStringLiteral("不正な文字が入力されました\r以下の不正文字列：") +
                      c.lastRemembered + QStringLiteral("\r修正後の文字列:") + c.value);
    return false;
}

bool ExportBook::save_Excel(const QString& Names)
{
    const int format = versionNumber(setExcel) < 12 ? xl::xlWorkbook43 : xl::xlOpenXMLWorkbook;
    setWorkBook->worksheets(1)->saveAs(Names, format);
    return false;
}

} // namespace vitaro::sheetexport
