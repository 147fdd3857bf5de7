#pragma once

#include "workbook/WorkbookCells.h"

#include <QString>
#include <QStringList>

namespace vitaro::sheetimport {

// What a cell shows, as a text of the sheet takes it: a date cell as "yyyy/MM/dd", anything
// else as the workbook holds it, line breaks as CR LF and blanks at either end trimmed.
QString cellText(const workbook::Cell& cell, bool date1904);

// The cell's text line by line, each trimmed, empty lines left out.
QStringList cellLines(const workbook::Cell& cell, bool date1904);

// Lines joined as the sheet's texts join them.
QString joinedLines(const QStringList& lines);

} // namespace vitaro::sheetimport
