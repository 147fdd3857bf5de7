#include "TForm1.h"

namespace vitaro {

// Saving the sheet as a document file and opening one.

void TForm1::Button2Click() {}
void TForm1::Button5Click() {}

} // namespace vitaro
