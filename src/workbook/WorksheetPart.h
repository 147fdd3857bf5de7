#pragma once

#include "CellStyles.h"
#include "WorkbookCells.h"
#include "WorkbookReader.h"

#include <QByteArray>
#include <QStringList>

namespace vitaro::workbook {

// What the cells of every worksheet are read with.
struct SheetContext {
    const QStringList& sharedStrings;
    const CellStyles& styles;
    bool date1904;
    const ReadLimits& limits;
};

// Reads a worksheet part into sheet: its cells, sorted row by row and left to right (of two
// cells at one place the later in the part wins), and its merged areas. A cell without a
// reference takes the column after the one before it, a row without a number the row after;
// a formula's cell holds its cached value, or is left out when it has none; cells without a
// value and cells of empty text are left out. cellsRead counts the cells of all worksheets
// read so far against limits.maxCells. Throws Refusal.
void readWorksheet(const QByteArray& part, const SheetContext& context, qint64& cellsRead,
                   Worksheet& sheet);

} // namespace vitaro::workbook
