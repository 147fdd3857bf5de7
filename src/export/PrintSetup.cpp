#include "SkillSheetExport.h"
#include "service/TForm2.h"

namespace vitaro::sheetexport {
namespace {

constexpr int xlPaperA4 = 9;
constexpr int xlPortrait = 1;
// The manual breaks assume pages of about 80 rows, and a record block can carry a page
// past that: at this scale some 97 rows of the standard height fill an A4 page.
constexpr int kPrintScale = 50;

} // namespace

void setUpPrinting(TForm2& form2)
{
    xl::PageSetup setup = form2.setWorkSheet->pageSetup();
    setup.setPaperSize(xlPaperA4);
    setup.setOrientation(xlPortrait);
    setup.setZoom(kPrintScale);
    setup.setCenterHorizontally(true);
}

} // namespace vitaro::sheetexport
