#include "TForm1.h"

namespace vitaro {

// The record commands of the project tab and the two number boxes.

void TForm1::Button14Click() {}
void TForm1::Button15Click() {}
void TForm1::Button1Click() {}
void TForm1::Button12Click() {}
void TForm1::Button10Click() {}
void TForm1::Button13Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button16Click() {}

void TForm1::ComboBox2KeyDown() {}
void TForm1::ComboBox2Change() {}
void TForm1::ComboBox3KeyDown() {}
void TForm1::ComboBox3Change() {}

} // namespace vitaro
