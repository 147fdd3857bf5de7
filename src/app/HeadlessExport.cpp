#include "HeadlessExport.h"

#include "HeadlessSheet.h"
#include "InterruptSignals.h"
#include "VitaroApp.h"
#include "automation/XlsxWriter.h"
#include "export/PrintedPages.h"
#include "export/SkillSheetExport.h"
#include "formats/Clock.h"
#include "formats/FileIo.h"
#include "service/FilePlaces.h"
#include "service/OutputChecks.h"
#include "service/SheetFacts.h"
#include "submission/SubmissionOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <functional>
#include <optional>

namespace vitaro {
namespace {

using Output = std::function<void(const HeadlessSheet&, const QString& output, ConsoleReport&)>;

// Opens document into the sheet model and runs output over it with the output's name, after
// the checks before an output (told as warnings). Returns the exit status: 0 when the output
// was written.
int runOutput(const QString& document, const QString& output, const OutputChoice& choice,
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
                OutputCheckInput input =
                    outputCheckInput(sheet.sheet(), sheet.records(), clock::today());
                input.printsAddress =
                    choice.layout == OutputLayout::Submission && choice.showAddress;
                report.warnings(checkBeforeOutput(input));
                // Names are taken relative to where the program was started.
                write(sheet, QFileInfo(output).absoluteFilePath(), report);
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

submission::Options submissionOptions(const OutputChoice& choice)
{
    return {clock::today(), choice.showAddress};
}

void writeWorkbook(const HeadlessSheet& sheet, const QString& name, ConsoleReport& report,
                   const OutputChoice& choice)
{
    // The command line names the file to write: one that exists is replaced.
    refuseExportOver(name, sheet.folder(), sheet.document());
    sheetexport::ExportBook book;
    int count = 0;
    try {
        if (choice.layout == OutputLayout::Submission)
            submission::exportSubmission(book, sheet.sheet(), sheet.records().all(),
                                         submissionOptions(choice), name);
        else
            sheetexport::exportSkillSheet(book, sheet.sheet(), sheet.records().all(), name, count);
    } catch (...) {
        report.messages(book.takeNotes());
        throw;
    }
    report.messages(book.takeNotes());
}

void writePdf(const HeadlessSheet& sheet, const QString& output, ConsoleReport& report,
              const OutputChoice& choice)
{
    // A name without an extension gets ".pdf", as the PDF command's dialog gives it.
    const QString name = withDefaultExtension(output, QStringLiteral(".pdf"));
    refuseOutputOver(name, sheet.folder(), sheet.document());
    QStringList notes;
    std::unique_ptr<xl::render::PageRenderer> pages;
    tellingNotes(report, notes, [&] {
        int count = 0;
        if (choice.layout == OutputLayout::Submission)
            pages = submission::submissionPages(sheet.sheet(), sheet.records().all(),
                                                submissionOptions(choice), notes);
        else
            pages = layOutPages(sheet.sheet(), sheet.records().all(), count, notes);
    });
    pages->writePdf(name, printedName(sheet.sheet()));
    report.message(pdfWrittenMessage(pages->pageCount(), name));
}

} // namespace

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook,
                      const OutputChoice& choice)
{
    // Ctrl-C, the end of a terminal or a kill leave no working folder or partial workbook.
    const InterruptSignals interruptSignals;
    const auto write = [&choice](const HeadlessSheet& sheet, const QString& name,
                                 ConsoleReport& report) { writeWorkbook(sheet, name, report, choice); };
    if (choice.layout == OutputLayout::Submission) {
        // Rows are made as tall as their texts, measured in a GUI application's fonts.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Vitaro"));
        return runOutput(document, workbook, choice, write);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vitaro"));
    return runOutput(document, workbook, choice, write);
}

int runHeadlessPdf(int argc, char** argv, const QString& document, const QString& pdf,
                   const OutputChoice& choice)
{
    const InterruptSignals interruptSignals;
    // Pages are laid out with the fonts of a GUI application, which never needs a display:
    // whatever the environment names, this run draws offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vitaro"));
    return runOutput(document, pdf, choice, [&choice](const HeadlessSheet& sheet, const QString& name,
                                              ConsoleReport& report) {
        writePdf(sheet, name, report, choice);
    });
}

} // namespace vitaro
