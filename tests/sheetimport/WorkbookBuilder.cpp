/*
 * Builds worksheets and workbooks in memory, so that import tests need no spreadsheet files. The
 * text and number calls each append one cell through cellAt, which turns a name such as "B3:D4"
 * into a position and a merged area. They may come in any order, because build returns a copy
 * sorted by row and column, which bookOf then collects into a workbook.
 */
#include "WorkbookBuilder.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace vitaro::test {
namespace {

// "AB12" as (12, 27).
std::pair<int, int> position(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        throw std::invalid_argument("not a cell name");
    // Letters are digits of base 26 running from 1 to 26: "AB" gives 1, then 1 * 26 + 2 = 28, less
    // 1 for a column counted from 0. Rows stay counted from 1.
    int column = 0;
    for (const QChar letter : m.captured(1))
        column = column * 26 + (letter.unicode() - u'A' + 1);
    return {m.captured(2).toInt(), column - 1};
}

} // namespace

SheetBuilder::SheetBuilder(const char16_t* name)
{
    sheet_.name = QString::fromUtf16(name);
}

// Appends a new cell on every call, even for a name used before. Use the reference before the next
// call, which may move the cells.
workbook::Cell& SheetBuilder::cellAt(const char* at)
{
    const QStringList corners = QString::fromLatin1(at).split(u':');
    const auto [row, column] = position(corners.first());
    if (corners.size() == 2) {
        const auto [lastRow, lastColumn] = position(corners.last());
        workbook::Area area;
        area.firstRow = row;
        area.firstColumn = column;
        area.lastRow = lastRow;
        area.lastColumn = lastColumn;
        sheet_.merges.push_back(area);
    }
    // A merged area gets a cell only at its first corner; the positions it covers stay absent.
    workbook::Cell& cell = sheet_.cells.emplace_back();
    cell.row = row;
    cell.column = column;
    cell.numberFormat = QStringLiteral("General");
    return cell;
}

SheetBuilder& SheetBuilder::text(const char* at, const char16_t* text)
{
    cellAt(at).text = QString::fromUtf16(text);
    return *this;
}

SheetBuilder& SheetBuilder::number(const char* at, double value, bool isDate)
{
    workbook::Cell& cell = cellAt(at);
    cell.kind = workbook::ValueKind::Number;
    cell.number = value;
    cell.text = QString::number(value, 'g', 15);
    cell.isDate = isDate;
    if (isDate)
        cell.numberFormat = QStringLiteral("yyyy/m/d");
    return *this;
}

workbook::Worksheet SheetBuilder::build() const
{
    workbook::Worksheet sheet = sheet_;
    // Stable, so cells added twice at one position keep the order of their calls.
    std::stable_sort(sheet.cells.begin(), sheet.cells.end(), [](const auto& a, const auto& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return sheet;
}

workbook::Workbook bookOf(std::initializer_list<workbook::Worksheet> sheets, bool date1904)
{
    workbook::Workbook book;
    book.sheets.assign(sheets.begin(), sheets.end());
    book.date1904 = date1904;
    return book;
}

} // namespace vitaro::test
