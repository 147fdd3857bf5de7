#include "Program.h"
#include "CommandLine.h"
#include "HeadlessExport.h"
#include "HeadlessSkills.h"
#include "QuitSignals.h"
#include "VitaroApp.h"
#include "editor/QtDialogs.h"
#include "editor/TForm1.h"
#include "service/CommandBoundary.h"

#include <QApplication>
#include <QFileInfo>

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

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int runEditor(int argc, char** argv, const CommandLine& line)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaro"));
    // No application display name: the platform would append it to every window title, and
    // the main window's title already is the product's.
    QtDialogs dialogs;
    installDesktopOpener(dialogs);
    int code = 0;
    {
        Forms forms(dialogs, programFolder());
        TForm1& main = forms.form1();
        dialogs.setOwner(&main);
        // However the run ends (a signal, the session), the main window closes as usual.
        QuitSignals quitSignals;
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &main, [&main] {
            if (main.isVisible())
                main.close();
        });
        showEditor(main, dialogs, line);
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
    // Arguments are read before any window system is needed, so --help works anywhere.
    const CommandLine line = parseCommandLine(arguments(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("vitaro: ") + line.message + u'\n' + usageText());
        return 2;
    case CommandLine::Action::Export:
        return runHeadlessExport(argc, argv, line.files.at(0), line.files.at(1));
    case CommandLine::Action::Skills:
        return runHeadlessSkills(argc, argv, line.files.at(0));
    case CommandLine::Action::Editor:
    case CommandLine::Action::Open:
        break;
    }
    return runEditor(argc, argv, line);
}

} // namespace vitaro
