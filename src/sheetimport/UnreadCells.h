#pragma once

#include "SheetGrid.h"

namespace vitaro::sheetimport {

// Leaves over every cell of the grid nothing has read. A short text followed on its row by
// another unread cell is taken for a label the import does not know, and its value is left
// over under its name (「希望単価」 then 「60万円」); any other cell is left over alone.
void leaveUnreadCells(SheetGrid& grid);

} // namespace vitaro::sheetimport
