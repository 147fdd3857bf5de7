#pragma once

// Every output of the sheet, whatever starts it (a button, a menu, the command line): the
// copy the settings make of the sheet, laid out in the layout chosen.

#include "export/ExportBook.h"
#include "render/PageRenderer.h"
#include "service/OutputChoice.h"
#include "service/OutputSettings.h"
#include "service/TailoredCopy.h"
#include "submission/SubmissionOptions.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <memory>

namespace vitaro {

struct OutputRequest {
    OutputChoice choice;
    OutputSettings settings;
    QDate date; // the output date
};

// The copy an output holds.
TailoredCopy copyFor(const Sheet& sheet, const QList<Record>& records, const OutputRequest& request);

// The copy as a workbook saved as fileName; what the user is to be told goes to book's notes.
// count ends at the number of records written.
void exportCopy(sheetexport::ExportBook& book, const TailoredCopy& copy,
                const OutputRequest& request, const QString& fileName, int& count);

// The submission layout's options for the copy (a Word document is in that layout too).
submission::Options submissionOptions(const TailoredCopy& copy, const OutputRequest& request);

// The copy's pages, for a PDF or a printer.
std::unique_ptr<xl::render::PageRenderer> copyPages(const TailoredCopy& copy,
                                                    const OutputRequest& request,
                                                    QStringList& notes);

// The name a copy goes by (file name and PDF title): 職務経歴書_名前 as before, or for an
// anonymised copy 「スキルシート_YT_20261216」 (the initials without their dots), which
// carries no personal name.
QString copyName(const TailoredCopy& copy, const QDate& date);

} // namespace vitaro
