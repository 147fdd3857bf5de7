#pragma once

#include "sheet/Sheet.h"

namespace vitaro {

class TForm1;

// The sheet read from the main window's controls, once, for a command that takes all of it.
Sheet readSnapshot(const TForm1& form);

// The window's controls set to show sheet (the record editor and numbers are left alone).
void showSheet(TForm1& form, const Sheet& sheet);

} // namespace vitaro
