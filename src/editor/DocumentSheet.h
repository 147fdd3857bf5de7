#pragma once

#include "formats/SheetDocument.h"

namespace vitaro {

class TForm1;

// Sets the controls from what an opened document held, part by part in reading order; a part
// or item that was not read keeps its value. The record numbers are left to the caller.
void applySheet(TForm1& form, const sheetdoc::OpenedSheet& sheet);

} // namespace vitaro
