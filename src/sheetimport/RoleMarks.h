#pragma once

#include "workbook/WorkbookCells.h"

namespace vitaro::sheetimport {

// Whether a cell under a phase heading marks the phase as done: ○ ● ◯ 〇 ◎ ✓ ✔ レ, or 1 as a
// number or a text.
bool isRoleMark(const workbook::Cell& cell);

} // namespace vitaro::sheetimport
