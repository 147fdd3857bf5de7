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

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook)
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
        io::noteWorkingFolder(main.AppDir, QDir::cleanPath(main.AppDir) + QStringLiteral(".lock"));
        deferred.reset();
        runCommand(dialogs, [&main] { main.FormShow(); });
        // Names are taken relative to where the program was started.
        dialogs.answerOpen(QFileInfo(document).absoluteFilePath());
        if (runCommand(dialogs, [&main] { main.Button5Click(); })) {
            dialogs.answerSave(QFileInfo(workbook).absoluteFilePath());
            // The command line names the workbook to write: one that exists is replaced.
            dialogs.answerYesNo(true);
            exported = runCommand(dialogs, [&main] { main.Button3Click(); });
        }
        runCommand(dialogs, [&main] { main.FormClose(); });
    }
    io::noteWorkingFolder({}, {});
    return exported ? 0 : 1;
}

} // namespace vitaro
