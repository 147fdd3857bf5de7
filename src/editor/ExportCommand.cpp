#include "TForm1.h"

namespace vitaro {

// Exporting the sheet as a workbook.

void TForm1::Button3Click() {}

} // namespace vitaro
