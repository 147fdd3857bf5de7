#include "TForm1.h"
#include "about/TForm3.h"

namespace vitaro {

// The About window, modal; it stays the same window for the whole run.
void TForm1::Button9Click()
{
    if (Form3)
        Form3->exec();
}

} // namespace vitaro
