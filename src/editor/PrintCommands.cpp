#include "FileToWrite.h"
#include "export/PrintedPages.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "formats/FileIo.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/FilePlaces.h"
#include "service/RecentFiles.h"
#include "sheet/RecordStore.h"


#include <QDir>
#include <QPageLayout>
#include <QPrinter>

namespace vitaro {
namespace {

// A printer of high resolution set to the pages' own paper, drawn on from the paper's edge.
void setUpPrinter(QPrinter& printer, const QString& documentName)
{
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// The sheet laid out and cut into pages; what the layout had to tell is shown, also when it
// failed.
std::unique_ptr<xl::render::PageRenderer> layOutSheet(TForm1& form, const TailoredCopy& copy,
                                                      const OutputRequest& request)
{
    QStringList notes;
    try {
        auto pages = copyPages(copy, request, notes);
        showMessages(form.dialogs(), notes);
        return pages;
    } catch (...) {
        showMessages(form.dialogs(), notes);
        throw;
    }
}

// After the checks before an output, the sheet's pages, with printer set up for them; nullptr
// when the user went back to the sheet.
std::unique_ptr<xl::render::PageRenderer> pagesForPrinter(TForm1& form, QPrinter& printer)
{
    const auto job = form.prepareOutput();
    if (!job)
        return nullptr;
    auto pages = layOutSheet(form, job->copy, job->request);
    setUpPrinter(printer, copyName(job->copy, job->request.date));
    return pages;
}

} // namespace

// The sheet as a PDF file under a name the user picks; cancelling the dialog does nothing.
void TForm1::ExportPdfClick()
{
    const auto job = prepareOutput();
    if (!job)
        return;
    const auto fileName = chooseOutputFile(QStringLiteral("PDF|*.pdf"), QStringLiteral(".pdf"), *job);
    if (!fileName)
        return;
    const auto pages = layOutSheet(*this, job->copy, job->request);
    pages->writePdf(*fileName, copyName(job->copy, job->request.date));
    dialogs_.showMessage(pdfWrittenMessage(pages->pageCount(), *fileName));
    tell(QStringLiteral("PDFに出力しました：") +
         text::visibleName(QDir::toNativeSeparators(*fileName)));
}

// The pages in a preview window, printed from there if the user chooses.
void TForm1::PrintPreviewClick()
{
    QPrinter printer(QPrinter::HighResolution);
    const auto pages = pagesForPrinter(*this, printer);
    if (!pages)
        return;
    dialogs_.previewPrint(printer, [this, &pages](QPrinter& target) {
        // Called from the preview's own event handling: a failure is told, never thrown.
        try {
            pages->paint(target);
        } catch (const MessageError& error) {
            dialogs_.reportError(error.message());
        }
    });
}

// The pages on a printer the user chooses in the system's print dialog.
void TForm1::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    const auto pages = pagesForPrinter(*this, printer);
    if (pages && dialogs_.choosePrinter(printer)) {
        pages->paint(printer);
        tell(QStringLiteral("印刷しました（%1ページ）").arg(pages->pageCount()));
    }
}

} // namespace vitaro
