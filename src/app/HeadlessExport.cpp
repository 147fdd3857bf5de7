#include "HeadlessExport.h"

#include "ConsoleDialogs.h"
#include "InterruptSignals.h"
#include "VitaroApp.h"
#include "editor/TForm1.h"
#include "formats/Leftovers.h"
#include "service/CommandBoundary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace vitaro {
namespace {

// Opens document and runs the output command, its save dialog answered with output.
int runHeadlessOutput(int argc, char** argv, const QString& document, const QString& output,
                      void (TForm1::*outputCommand)())
{
    // Ctrl-C, the end of a terminal or a kill leave no working folder or partial workbook.
    const InterruptSignals interruptSignals;
    // Whatever the environment names: this run never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaro"));
    // No desktop opener is installed, so the saved workbook is not handed to any program.
    ConsoleDialogs dialogs;
    bool exported = false;
    {
        // A signal while the working folder is made waits until it can be removed.
        auto deferred = std::make_optional<InterruptSignals::Deferred>();
        Forms forms(dialogs, programFolder());
        TForm1& main = forms.form1();
        main.holdTextsUntilShown();
        io::noteWorkingFolder(main.AppDir, QDir::cleanPath(main.AppDir) + QStringLiteral(".lock"));
        deferred.reset();
        runCommand(dialogs, [&main] { main.FormShow(); });
        // Names are taken relative to where the program was started.
        dialogs.answerOpen(QFileInfo(document).absoluteFilePath());
        if (runCommand(dialogs, [&main] { main.Button5Click(); })) {
            dialogs.answerSave(QFileInfo(output).absoluteFilePath());
            // The command line names the file to write: one that exists is replaced.
            dialogs.answerYesNo(true);
            exported = runCommand(dialogs, [&main, outputCommand] { (main.*outputCommand)(); });
        }
        runCommand(dialogs, [&main] { main.FormClose(); });
    }
    io::noteWorkingFolder({}, {});
    return exported ? 0 : 1;
}

} // namespace

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook)
{
    return runHeadlessOutput(argc, argv, document, workbook, &TForm1::Button3Click);
}

int runHeadlessPdf(int argc, char** argv, const QString& document, const QString& pdf)
{
    return runHeadlessOutput(argc, argv, document, pdf, &TForm1::ExportPdfClick);
}

} // namespace vitaro
