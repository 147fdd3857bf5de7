#pragma once

#include "service/SheetSnapshot.h"

namespace vitaro {

class TForm1;

// The sheet read from the main window's controls, once, for a command that takes all of it.
SheetSnapshot readSnapshot(const TForm1& form);

} // namespace vitaro
