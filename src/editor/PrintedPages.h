#pragma once

#include "render/PageRenderer.h"
#include "service/SheetSnapshot.h"

#include <memory>

namespace vitaro {

class TForm2;

// The sheet laid out as the workbook export lays it out, in the export spreadsheet, and cut
// into pages. The spreadsheets the layout starts quit before this returns, also when a step
// fails, so nothing outlives the command. count ends at the number of records laid out.
std::unique_ptr<xl::render::PageRenderer> layOutPages(TForm2& form2, const SheetSnapshot& sheet,
                                                      int& count);

// The name a printed or saved copy of the sheet goes by: 職務経歴書_名前, or 職務経歴書 when
// the name is empty; characters a file name cannot hold become "_".
QString printedName(const SheetSnapshot& sheet);

} // namespace vitaro
