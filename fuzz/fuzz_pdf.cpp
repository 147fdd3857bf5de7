// A document file through to PDF bytes, as vitaro --pdf makes them: unpacked into a working
// folder, its parts read into the sheet, laid out as the export lays it out and printed. The
// PDF is whole whatever the document holds: it starts and ends as a PDF does, its
// cross-reference table reads, it has the pages the plan made, and the text map of every
// font the program's faces drew is the one written from what they drew (none is left as
// Qt's writer made it).

#include "FuzzSupport.h"
#include "export/PrintedPages.h"
#include "formats/Clock.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/SheetDocument.h"
#include "render/PdfFile.h"
#include "sheet/RecordStore.h"
#include "sheet/SheetFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include <memory>

using namespace vitaro;

namespace {

// Small limits keep each run quick; the checks of the real ones are the same code. Long texts
// of one repeated letter pack small, so the packing ratio may be high.
constexpr document::Limits kLimits{
    64, qint64(256) << 10, qint64(64) << 10, qint64(512) << 10, qint64(16) << 10, 1000, 60};

void checkPdf(const QByteArray& pdf, int pages)
{
    fuzz::check(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"), "not a whole PDF");
    const xl::render::PdfFile file(pdf);
    fuzz::check(file.valid(), "the cross-reference table does not read");
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    fuzz::check(QString::fromLatin1(pdf).count(page) == pages, "the page count differs");
    for (qsizetype at = pdf.indexOf("/BaseFont /NotoSans"); at >= 0;
         at = pdf.indexOf("/BaseFont /NotoSans", at + 1)) {
        const QByteArray font = file.body(file.objectAt(at));
        const qsizetype map = font.indexOf("/ToUnicode");
        if (map < 0)
            continue;
        const QByteArray cmap = file.streamData(font.mid(map + 10).trimmed().split(' ')[0].toInt());
        fuzz::check(!cmap.contains("beginbfrange"), "a text map is left as Qt wrote it",
                    QString::fromLatin1(font));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    clock::setNowForTesting([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 30)); });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString run = fuzz::freshFolder(QStringLiteral("pdf"));
    const QString input = run + QStringLiteral("/document.vtr");
    const QString appDir = run + QStringLiteral("/temp/");
    QDir().mkpath(appDir);
    fuzz::writeBytes(input, fuzz::bytesOf(data, size));
    try {
        sheetdoc::removeReadEntries(appDir);
        document::unpack(input, appDir, kLimits);
    } catch (const Error&) {
        return 0; // refused with a message for the user: nothing is printed
    }
    // The sheet as opening the document gives it, over New's.
    Sheet sheet = sheetfile::newSheet(QDate(2024, 5, 17));
    sheetfile::applyOpened(sheet, sheetdoc::readDocument(appDir));
    const RecordStore records(appDir);
    int count = 0;
    QStringList notes;
    std::unique_ptr<xl::render::PageRenderer> pages;
    try {
        pages = layOutPages(sheet, records.all(), count, notes);
    } catch (const MessageError&) {
        // refused with a message for the user (a missing record table, a layout the workbook
        // cannot hold), as the PDF command reports it
        return 0;
    }
    checkPdf(pages->pdf(QStringLiteral("fuzz")), pages->pageCount());
    return 0;
}
