#include "HeadlessExport.h"

#include "ConsoleDialogs.h"
#include "VitaroApp.h"
#include "editor/TForm1.h"
#include "service/CommandBoundary.h"

#include <QApplication>
#include <QFileInfo>

namespace vitaro {

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook)
{
    // Whatever the environment names: this run never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaro"));
    // No desktop opener is installed, so the saved workbook is not handed to any program.
    ConsoleDialogs dialogs;
    bool exported = false;
    {
        Forms forms(dialogs, programFolder());
        TForm1& main = forms.form1();
        runCommand(dialogs, [&main] { main.FormShow(); });
        // Names are taken relative to where the program was started.
        dialogs.answerOpen(QFileInfo(document).absoluteFilePath());
        if (runCommand(dialogs, [&main] { main.Button5Click(); })) {
            dialogs.answerSave(QFileInfo(workbook).absoluteFilePath());
            exported = runCommand(dialogs, [&main] { main.Button3Click(); });
        }
        runCommand(dialogs, [&main] { main.FormClose(); });
    }
    return exported ? 0 : 1;
}

} // namespace vitaro
