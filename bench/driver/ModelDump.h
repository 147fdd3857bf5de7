#pragma once

// A flat text dump of an exported sheet: exactly what the workbook writer hands to
// libxlsxwriter (column widths, print setup, page breaks, formats, merged areas and the cells
// row by row), so that bench/floor/xlsx_floor.c can write the same workbook with the library
// alone. One record a line, fields separated by tabs, texts with \\, \t, \n and \r escaped:
//
//   col    FIRST LAST WIDTH HIDDEN              0-based columns
//   page   PAPER LANDSCAPE ZOOM FITWIDE FITTALL CENTER
//   area   ROW1 COL1 ROW2 COL2                  the print area, 0-based
//   break  ROW                                  a break above ROW + 1, 0-based
//   fmt    ID SIZE WRAP PATTERN (STYLE COLOR)x4  edges left, top, bottom, right; colour 0 auto
//   merge  ROW1 COL1 ROW2 COL2                  ordered by last row
//   cell   ROW COL FMT KIND TEXT RESULT          KIND s string, f formula, b blank
//
// Formats are numbered as the sheet numbers them; the first line is "sheet NAME".

#include <QString>

namespace xl {
class Worksheet;
}

namespace vitaro::bench {

// Writes the dump of sheet to path; false when the file cannot be written.
bool writeModelDump(const xl::Worksheet& sheet, const QString& path);

} // namespace vitaro::bench
