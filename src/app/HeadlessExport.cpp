#include "HeadlessExport.h"

#include "HeadlessApp.h"
#include "HeadlessSheet.h"
#include "InterruptSignals.h"
#include "VitaroApp.h"
#include "export/PrintedPages.h"
#include "formats/Clock.h"
#include "formats/Error.h"
#include "formats/FileIo.h"
#include "service/FilePlaces.h"
#include "service/LeakScan.h"
#include "service/OutputChecks.h"
#include "service/SheetFacts.h"
#include "submission/SheetOutputs.h"
#include "docx/SheetDocx.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace vitaro {
namespace {

using Output = std::function<void(const HeadlessSheet&, const TailoredCopy&, const QString& output,
                                  ConsoleReport&)>;

// Opens document into the sheet model and runs output over the copy the settings make of it,
// with the output's name, after the checks before an output and the leak scan of an
// anonymised copy (told as warnings; with strict, a leak writes nothing). Returns the exit
// status: 0 when the output was written.
int runOutput(const QString& document, const QString& output, const HeadlessOutput& asked,
              const Output& write)
{
    ConsoleReport report;
    bool written = false;
    {
        // A signal while the working folder is made waits until it can be removed.
        auto deferred = std::make_optional<InterruptSignals::Deferred>();
        HeadlessSheet sheet(programFolder(), report);
        deferred.reset();
        if (sheet.open(document)) {
            written = report.run([&] {
                const OutputRequest request{asked.choice, asked.settings, clock::today()};
                OutputCheckInput input =
                    outputCheckInput(sheet.sheet(), sheet.records(), request.date);
                input.printsAddress = asked.choice.layout == OutputLayout::Submission &&
                                      asked.choice.showAddress && !asked.settings.anonymous;
                report.warnings(checkBeforeOutput(input));
                const TailoredCopy copy = copyFor(sheet.sheet(), sheet.records().all(), request);
                const QList<OutputFinding> leaks = scanForLeaks(copy, sheet.sheet().name);
                report.warnings(leaks);
                if (asked.strict && !leaks.isEmpty())
                    throw Error(QStringLiteral("匿名化した出力に、人や会社が分かる記述が残っているため"
                                               "出力しませんでした（--strict）"));
                // Names are taken relative to where the program was started.
                write(sheet, copy, QFileInfo(output).absoluteFilePath(), report);
            });
        }
    }
    return written ? 0 : 1;
}

// Runs step, then tells the notes it left: also when it failed, before its error.
void tellingNotes(ConsoleReport& report, QStringList& notes, const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        report.messages(std::exchange(notes, {}));
        throw;
    }
    report.messages(std::exchange(notes, {}));
}

OutputRequest requestOf(const HeadlessOutput& asked)
{
    return {asked.choice, asked.settings, clock::today()};
}

void writeWorkbook(const HeadlessSheet& sheet, const TailoredCopy& copy, const QString& name,
                   ConsoleReport& report, const HeadlessOutput& asked)
{
    // The command line names the file to write: one that exists is replaced.
    refuseExportOver(name, sheet.folder(), sheet.document());
    sheetexport::ExportBook book;
    int count = 0;
    try {
        exportCopy(book, copy, requestOf(asked), name, count);
    } catch (...) {
        report.messages(book.takeNotes());
        throw;
    }
    report.messages(book.takeNotes());
}

void writePdf(const HeadlessSheet& sheet, const TailoredCopy& copy, const QString& output,
              ConsoleReport& report, const HeadlessOutput& asked)
{
    // A name without an extension gets ".pdf", as the PDF command's dialog gives it.
    const QString name = withDefaultExtension(output, QStringLiteral(".pdf"));
    refuseOutputOver(name, sheet.folder(), sheet.document());
    QStringList notes;
    std::unique_ptr<xl::render::PageRenderer> pages;
    const OutputRequest request = requestOf(asked);
    tellingNotes(report, notes, [&] { pages = copyPages(copy, request, notes); });
    pages->writePdf(name, copyName(copy, request.date));
    report.message(pdfWrittenMessage(pages->pageCount(), name));
}

void writeDocx(const HeadlessSheet& sheet, const TailoredCopy& copy, const QString& output,
               ConsoleReport& report, const HeadlessOutput& asked)
{
    // A name without an extension gets ".docx", as the Word command's dialog gives it.
    const QString name = withDefaultExtension(output, QStringLiteral(".docx"));
    refuseOutputOver(name, sheet.folder(), sheet.document());
    const OutputRequest request = requestOf(asked);
    QStringList notes;
    tellingNotes(report, notes, [&] {
        docx::writeDocx(copy, submissionOptions(copy, request), copyName(copy, request.date),
                        name, notes);
    });
    report.message(docx::docxWrittenMessage(name));
}

} // namespace

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook,
                      const HeadlessOutput& output)
{
    // Ctrl-C, the end of a terminal or a kill leave no working folder or partial workbook.
    const InterruptSignals interruptSignals;
    const auto write = [&output](const HeadlessSheet& sheet, const TailoredCopy& copy,
                                 const QString& name, ConsoleReport& report) {
        writeWorkbook(sheet, copy, name, report, output);
    };
    // The submission layout's rows are made as tall as their texts, measured in a GUI
    // application's fonts.
    const HeadlessApp app(argc, argv,
                          output.choice.layout == OutputLayout::Submission ? HeadlessApp::Kind::Gui
                                                                           : HeadlessApp::Kind::Core);
    return runOutput(document, workbook, output, write);
}

int runHeadlessPdf(int argc, char** argv, const QString& document, const QString& pdf,
                   const HeadlessOutput& output)
{
    const InterruptSignals interruptSignals;
    // Pages are laid out with the fonts of a GUI application.
    const HeadlessApp app(argc, argv, HeadlessApp::Kind::Gui);
    return runOutput(document, pdf, output,
                     [&output](const HeadlessSheet& sheet, const TailoredCopy& copy,
                               const QString& name, ConsoleReport& report) {
                         writePdf(sheet, copy, name, report, output);
                     });
}

int runHeadlessDocx(int argc, char** argv, const QString& document, const QString& docx,
                    const HeadlessOutput& output)
{
    const InterruptSignals interruptSignals;
    const HeadlessApp app(argc, argv, HeadlessApp::Kind::Core);
    return runOutput(document, docx, output,
                     [&output](const HeadlessSheet& sheet, const TailoredCopy& copy,
                               const QString& name, ConsoleReport& report) {
                         writeDocx(sheet, copy, name, report, output);
                     });
}

} // namespace vitaro
