#include "HeadlessSkills.h"

#include "ConsoleDialogs.h"
#include "ConsoleText.h"
#include "VitaroApp.h"
#include "editor/SheetFacts.h"
#include "editor/TForm1.h"
#include "service/CommandBoundary.h"
#include "service/ExperienceTable.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace vitaro {

int runHeadlessSkills(int argc, char** argv, const QString& document)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaro"));
    ConsoleDialogs dialogs;
    QString csv;
    bool done = false;
    {
        Forms forms(dialogs, programFolder());
        TForm1& main = forms.form1();
        runCommand(dialogs, [&main] { main.FormShow(); });
        dialogs.answerOpen(QFileInfo(document).absoluteFilePath());
        if (runCommand(dialogs, [&main] { main.Button5Click(); })) {
            done = runCommand(dialogs,
                              [&main, &csv] { csv = experienceCsv(sheetExperience(main), u"\n"); });
        }
        runCommand(dialogs, [&main] { main.FormClose(); });
    }
    if (!done)
        return 1;
    // A terminal shows it as standard error shows messages: every control character in an
    // item as an escape.
    printToConsole(stdout, csv);
    return 0;
}

} // namespace vitaro
