#pragma once

#include "SubmissionOptions.h"
#include "export/ExportBook.h"
#include "render/PageRenderer.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace vitaro::submission {

// The submitted sheet laid out in book's new workbook and cut into pages: every row is as
// tall as its texts need, the workbook breaks its pages where the PDF does and prints them at
// the PDF's scale, A4 portrait within 15 mm margins, with 「1 / N」 in the footer. What the
// user is to be told on the way goes to book's notes. Throws on a failed step.
std::unique_ptr<xl::render::PageRenderer> buildSubmission(sheetexport::ExportBook& book,
                                                          const Sheet& sheet,
                                                          const QList<Record>& records,
                                                          const Options& options);

// The submitted sheet as a workbook saved as fileName, then shown; the report of completion
// goes to book's notes.
void exportSubmission(sheetexport::ExportBook& book, const Sheet& sheet,
                      const QList<Record>& records, const Options& options,
                      const QString& fileName);

// The submitted sheet's pages, in a spreadsheet that quits before this returns; notes as
// for the workbook.
std::unique_ptr<xl::render::PageRenderer> submissionPages(const Sheet& sheet,
                                                          const QList<Record>& records,
                                                          const Options& options,
                                                          QStringList& notes);

} // namespace vitaro::submission
