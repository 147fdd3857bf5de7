#include "Program.h"
#include "CommandLine.h"
#include "ConsoleText.h"
#include "HeadlessExport.h"
#include "HeadlessImport.h"
#include "HeadlessSkills.h"
#include "QuitSignals.h"
#include "Translations.h"
#include "VitaroApp.h"
#include "about/ProgramIcon.h"
#include "editor/QtDialogs.h"
#include "editor/TForm1.h"
#include "formats/VisibleText.h"
#include "service/OutputProfiles.h"
#include "service/RecentFiles.h"
#include "service/CommandBoundary.h"
#include "service/RecoveryStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSessionManager>
#include <QSettings>

#include <cstdio>
#include <optional>

namespace vitaro {

namespace {

QStringList arguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// The end of the desktop session: a changed sheet is asked about while the session lets the
// program ask, and キャンセル (or a save that fails) cancels the end. Without that leave, the
// window closes without a question when the session ends it, keeping the recovery copy.
void connectSessionEnd(QApplication& app, TForm1& main)
{
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager& session) {
                         const bool mayAsk = session.allowsInteraction();
                         const bool goOn = main.settleForSessionEnd(mayAsk);
                         if (mayAsk)
                             session.release();
                         if (!goOn)
                             session.cancel();
                     });
}

// For the crash-recovery test, which needs a running program with a changed sheet: the
// name VITARO_TEST_TYPE_NAME holds is put into the name field as if typed.
void typeTestName(TForm1& main)
{
    const QString name = qEnvironmentVariable("VITARO_TEST_TYPE_NAME");
    if (!name.isEmpty())
        main.Edit1->setText(name);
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
        main.enableRecovery(RecoveryStore::defaultFolder());
        // However the run ends (a signal, the session), the main window closes in order; a
        // changed sheet nobody was asked about keeps its recovery copy.
        QuitSignals quitSignals;
        QObject::connect(&quitSignals, &QuitSignals::quitting, &main,
                         &TForm1::closeWithoutQuestion);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &main, [&main] {
            if (main.isVisible())
                main.closeWithoutQuestion();
        });
        connectSessionEnd(app, main);
        showEditor(main, dialogs, line);
        typeTestName(main);
        // A signal during start-up (its message closed) ends the run before the loop starts.
        if (quitSignals.requested())
            main.closeWithoutQuestion();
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
    runCommand(dialogs, [&main] { main.OfferRecovery(); });
    if (line.action != CommandLine::Action::Open || line.files.isEmpty())
        return;
    // Named relative to where the program was started; a restored sheet is asked about.
    const QString path = QFileInfo(line.files.first()).absoluteFilePath();
    runCommand(dialogs, [&main, &path] {
        if (main.maySetSheetAside())
            main.OpenDocumentFile(path);
    });
}

namespace {

HeadlessOutput outputOf(const CommandLine& line)
{
    return {{line.submission ? OutputLayout::Submission : OutputLayout::Standard, line.address},
            line.settings,
            line.strict};
}

// The output a --profile names, from the profiles the editor keeps; nullopt (told on standard
// error) for a name there is no profile of.
std::optional<HeadlessOutput> profileOutput(const CommandLine& line)
{
    QSettings store(QStringLiteral("Vitaro"), QStringLiteral("Vitaro"));
    const OutputProfiles profiles(&store);
    if (!profiles.names().contains(line.profile)) {
        printToConsole(stderr, QStringLiteral("vitaro: そのプロファイルはありません: ") +
                                   text::visibleName(line.profile) + QStringLiteral("（") +
                                   profiles.names().join(QStringLiteral("、")) +
                                   QStringLiteral("）\n"));
        return std::nullopt;
    }
    const OutputProfile p = profiles.profile(line.profile);
    return HeadlessOutput{p.choice, p.settings, line.strict};
}

} // namespace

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
    case CommandLine::Action::Pdf:
    case CommandLine::Action::Docx: {
        const auto output = line.profile.isEmpty() ? std::optional(outputOf(line))
                                                   : profileOutput(line);
        if (!output)
            return 2;
        const QString& document = line.files.at(0);
        const QString& out = line.files.at(1);
        if (line.action == CommandLine::Action::Export)
            return runHeadlessExport(argc, argv, document, out, *output);
        if (line.action == CommandLine::Action::Pdf)
            return runHeadlessPdf(argc, argv, document, out, *output);
        return runHeadlessDocx(argc, argv, document, out, *output);
    }
    case CommandLine::Action::Skills:
        return runHeadlessSkills(argc, argv, line.files.at(0));
    case CommandLine::Action::Import:
        return runHeadlessImport(argc, argv, line.files.at(0), line.files.at(1));
    case CommandLine::Action::Editor:
    case CommandLine::Action::Open:
        break;
    }
    return runEditor(argc, argv, line);
}

} // namespace vitaro
