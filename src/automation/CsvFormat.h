#pragma once

// Sheets as comma-separated text files (the record table format).

#include "automation/SheetModel.h"
#include "formats/RecordTable.h"

#include <QString>

namespace xl::detail {

// The rows and fields of a text file: byte-order mark detection, code page 932 otherwise.
// Throws Error naming the path when the file cannot be read or does not fit in a sheet.
vitaro::records::Table readCsvFile(const QString& path);

// Writes every field of table into the sheet as text, row 1 column A first.
void fillSheet(SheetModel& sheet, const vitaro::records::Table& table);

// The used rectangle of the sheet, each cell's value as its text.
vitaro::records::Table sheetTable(const SheetModel& sheet);

// Writes the sheet to path as comma-separated text in code page 932 (UTF-8 with a mark when
// a character does not fit), replacing the file only once it is complete.
void writeCsvFile(const SheetModel& sheet, const QString& path);

} // namespace xl::detail
