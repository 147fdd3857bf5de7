#pragma once

#include <QtGlobal>

namespace vitaro::sheetexport {

// The rows of one worksheet of a workbook.
constexpr qint64 kWorkbookRows = 1048576;

// Refuses, with a message for the user, a sheet whose last row would lie below the last row
// of a worksheet. Called before the part that would pass it is built.
void refuseRowsPast(qint64 lastRow);

} // namespace vitaro::sheetexport
