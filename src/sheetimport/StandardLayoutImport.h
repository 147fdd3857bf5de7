#pragma once

#include "ImportedSheet.h"
#include "workbook/WorkbookCells.h"

#include <optional>

namespace vitaro::sheetimport {

// Whether worksheet is laid out as the program's own workbook export lays a sheet out: the
// framed header's labels stand in their cells.
bool isStandardLayout(const workbook::Worksheet& worksheet);

// Reads a worksheet of the program's own workbook layout back into a sheet, over base: the
// header, the four texts under their headings, and every record block with its field names and
// the labels of the roles it shows. What the layout does not show (the address, the labels of
// roles no record has) keeps base's value.
ImportedSheet importStandardLayout(const workbook::Worksheet& worksheet, const Sheet& base);

} // namespace vitaro::sheetimport
