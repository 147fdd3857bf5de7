#pragma once

// Sheets as comma-separated text files (the record table format).

#include "automation/SheetModel.h"
#include "formats/RecordTable.h"

#include <QString>

namespace xl::detail {

// Writes every field of the text file at path into an empty sheet as text, row 1 column A
// first (byte-order mark detection, code page 932 otherwise). Empty fields take no cells:
// the rectangle they span still counts as used. Throws Error naming the path when the file
// cannot be read or does not fit in a sheet.
void readCsvFile(const QString& path, SheetModel& sheet);

// The used rectangle of the sheet as comma-separated text, each cell's value a field, CR LF
// after every row.
QString sheetText(const SheetModel& sheet);

// Writes the sheet to path as comma-separated text in code page 932 (UTF-8 with a mark when
// a character does not fit), replacing the file only once it is complete. Rows that did not
// change since the sheet was last written are not encoded again (the sheet keeps their lines).
void writeCsvFile(SheetModel& sheet, const QString& path);

} // namespace xl::detail
