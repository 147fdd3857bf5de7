#pragma once

#include "ExportBook.h"
#include "render/PageRenderer.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QList>

#include <memory>

namespace vitaro {

// The sheet laid out as the workbook export lays it out, in a new export spreadsheet, and cut
// into pages. The spreadsheet quits before this returns, also when a step fails, so nothing
// outlives the command; what the user is to be told on the way is added to notes. count ends
// at the number of records laid out. records are let go once laid out (a list given by value
// and no longer shared is freed before the pages are measured).
// ageText: see buildSkillSheet.
std::unique_ptr<xl::render::PageRenderer> layOutPages(const Sheet& sheet, QList<Record> records,
                                                      int& count, QStringList& notes,
                                                      const QString& ageText = {});

// The name a printed or saved copy of the sheet goes by: 職務経歴書_名前, or 職務経歴書 when
// the name is empty; characters a file name cannot hold become "_".
QString printedName(const Sheet& sheet);

// What the user is told once the PDF is written: 「PDFに出力しました（Nページ）：」 and the file.
QString pdfWrittenMessage(int pageCount, const QString& fileName);

} // namespace vitaro
