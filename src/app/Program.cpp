#include "Program.h"
#include "CommandLine.h"
#include "ConsoleText.h"
#include "HeadlessExport.h"
#include "HeadlessSkills.h"
#include "QuitSignals.h"
#include "Translations.h"
#include "VitaroApp.h"
#include "about/ProgramIcon.h"
#include "editor/QtDialogs.h"
#include "editor/TForm1.h"
#include "service/RecentFiles.h"
#include "service/CommandBoundary.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace vitaro {

namespace {

QStringList arguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

int runEditor(int argc, char** argv, const CommandLine& line)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaro"));
    QApplication::setWindowIcon(about::programIcon());
    // The installed desktop entry, so a desktop shows the window under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.example.vitaro.Vitaro"));
    // No application display name: the platform would append it to every window title, and
    // the main window's title already is the product's.
    installQtTranslations(app);
    QtDialogs dialogs;
    installDesktopOpener(dialogs);
    int code = 0;
    {
        Forms forms(dialogs, programFolder());
        TForm1& main = forms.form1();
        dialogs.setOwner(&main);
        // The recent documents and the last folder: the one setting the program keeps.
        main.setRecentFiles(std::make_unique<RecentFiles>(
            std::make_unique<QSettings>(QStringLiteral("Vitaro"), QStringLiteral("Vitaro"))));
        // However the run ends (a signal, the session), the main window closes as usual.
        QuitSignals quitSignals;
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &main, [&main] {
            if (main.isVisible())
                main.close();
        });
        showEditor(main, dialogs, line);
        // A signal during start-up (its message closed) ends the run before the loop starts.
        if (quitSignals.requested())
            main.close();
        else
            code = QApplication::exec();
    }
    removeDesktopOpener();
    return code;
}

} // namespace

void showEditor(TForm1& main, Dialogs& dialogs, const CommandLine& line)
{
    main.show();
    if (line.action != CommandLine::Action::Open || line.files.isEmpty())
        return;
    // Named relative to where the program was started.
    const QString path = QFileInfo(line.files.first()).absoluteFilePath();
    runCommand(dialogs, [&main, &path] { main.OpenDocumentFile(path); });
}

int runProgram(int argc, char** argv)
{
    installConsoleMessageHandler();
    // Arguments are read before any window system is needed, so --help works anywhere.
    const CommandLine line = parseCommandLine(arguments(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        printToConsole(stdout, usageText());
        return 0;
    case CommandLine::Action::Version:
        printToConsole(stdout, versionText());
        return 0;
    case CommandLine::Action::Error:
        printToConsole(stderr, QStringLiteral("vitaro: ") + line.message + u'\n' + usageText());
        return 2;
    case CommandLine::Action::Export:
        return runHeadlessExport(argc, argv, line.files.at(0), line.files.at(1));
    case CommandLine::Action::Pdf:
        return runHeadlessPdf(argc, argv, line.files.at(0), line.files.at(1));
    case CommandLine::Action::Skills:
        return runHeadlessSkills(argc, argv, line.files.at(0));
    case CommandLine::Action::Editor:
    case CommandLine::Action::Open:
        break;
    }
    return runEditor(argc, argv, line);
}

} // namespace vitaro
