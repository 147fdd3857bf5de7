/*
 * Turns a workbook cell into text with CR LF as the one line break, which is why cellLines can
 * split cellText's result on CR LF alone.
 */
#include "CellText.h"

#include <QRegularExpression>

namespace vitaro::sheetimport {

QString cellText(const workbook::Cell& cell, bool date1904)
{
    if (cell.kind == workbook::ValueKind::Number && cell.isDate) {
        // A serial number that gives no valid date falls through to the cell's own text.
        const QDate date = workbook::serialDate(cell.number, date1904);
        if (date.isValid())
            return date.toString(u"yyyy/MM/dd");
    }
    return joinedLines(cell.text.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
}

QStringList cellLines(const workbook::Cell& cell, bool date1904)
{
    QStringList lines;
    for (const QString& line : cellText(cell, date1904).split(QStringLiteral("\r\n"))) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

QString joinedLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace vitaro::sheetimport
