// The program run as a person runs it from a terminal, each time from a folder of its own,
// on documents made here: for every careless or hostile case the exit status, what standard
// error says and what is left in the folder afterwards.

#include "HardeningFixture.h"
#include "Messages.h"
#include "SheetArchive.h"
#include "ZipBuilder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>

#include <csignal>
#include <functional>

using namespace vitaro::test;

namespace {

// The program (or its copy with test holds) alone in a folder, so its working folder is
// that folder's "temp/".
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& binary) { EXPECT_TRUE(QFile::copy(binary, program())); }
    QString path() const { return tmp.path(); }
    QString file(const QString& name) const { return tmp.file(name); }
    QString program() const { return tmp.file(QStringLiteral("vitaro")); }

    void start(QProcess& p, const QStringList& args, const QProcessEnvironment& env = {}) const
    {
        // The user's folders are the test's own, so a window that starts never reads or
        // writes the real user's settings or recovery copies.
        QProcessEnvironment e = env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env;
        const QProcessEnvironment own = vitaro::test::isolatedEnvironment(home.path());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                                 "XDG_CACHE_HOME"})
            e.insert(QString::fromLatin1(name), own.value(QString::fromLatin1(name)));
        e.remove(QStringLiteral("DISPLAY"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(tmp.path());
        p.start(program(), args);
    }
    // Everything in the folder but the program.
    QStringList left() const
    {
        QStringList names = treeListing(tmp.path());
        names.removeAll(QStringLiteral("vitaro"));
        return names;
    }

private:
    TempDir tmp;
    TempDir home; // apart from tmp, whose listing is what the program left
};

// Standard error holds no control character but the line feed: no C0 byte, no DEL, no C1
// character in UTF-8 (C2 80 to C2 9F).
::testing::AssertionResult noControlCodes(const QByteArray& err)
{
    for (qsizetype i = 0; i < err.size(); ++i) {
        const auto b = uchar(err[i]);
        const bool c1 = b == 0xC2 && i + 1 < err.size() && uchar(err[i + 1]) >= 0x80 &&
                        uchar(err[i + 1]) <= 0x9F;
        if ((b < 0x20 && b != '\n') || b == 0x7F || c1)
            return ::testing::AssertionFailure() << "control byte at " << i;
    }
    return ::testing::AssertionSuccess();
}

QByteArray sheetDocument()
{
    return zipArchive(sheetEntries());
}

const QString kEscName = QStringLiteral("\x1b]0;owned\x07\u009b2J.vtr");

struct RunCase {
    const char* name;
    // Makes the case's files in the folder and returns the program's arguments.
    std::function<QStringList(const ProgramFolder&)> prepare;
    int exitCode;
    QString message;  // standard error holds it
    QStringList left; // the folder afterwards, besides the program
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

QStringList exportDoc(const ProgramFolder& f, const QByteArray& document, const QString& out)
{
    writeAll(f.file(QStringLiteral("doc.vtr")), document);
    return {QStringLiteral("--export"), QStringLiteral("doc.vtr"), out};
}

const QStringList kDocOnly{QStringLiteral("doc.vtr")};
const QStringList kDocAndWorkbook{QStringLiteral("doc.vtr"), QStringLiteral("out.xlsx")};

const RunCase kRuns[] = {
    {"SoundDocument",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("out.xlsx"));
     },
     0, kDone, kDocAndWorkbook},
    {"Bzip2Part",
     [](const ProgramFolder& f) {
         return exportDoc(f, zipArchive(bzip2Entries()), QStringLiteral("out.xlsx"));
     },
     1, kBzip2, kDocOnly},
    {"EndRecordCountsTooFew",
     [](const ProgramFolder& f) {
         return exportDoc(f, withStatedCount(sheetDocument(), 9), QStringLiteral("out.xlsx"));
     },
     1, kDamaged, kDocOnly},
    {"EndRecordCountsTooMany",
     [](const ProgramFolder& f) {
         return exportDoc(f, withStatedCount(sheetDocument(), 12), QStringLiteral("out.xlsx"));
     },
     1, kDamaged, kDocOnly},
    {"Zip64Sizes",
     [](const ProgramFolder& f) {
         return exportDoc(f, zipArchive(zip64Entries(Zip64::UnpackedSize)),
                          QStringLiteral("out.xlsx"));
     },
     0, kDone, kDocAndWorkbook},
    // The document's own name carries a window-title sequence, a bell and a C1 CSI.
    {"ControlCodesInTheDocumentName",
     [](const ProgramFolder& f) {
         writeAll(f.file(kEscName), "not a ZIP");
         return QStringList{QStringLiteral("--export"), kEscName, QStringLiteral("out.xlsx")};
     },
     1,
     QStringLiteral("\\x1b]0;owned\\x07\\x9b2J.vtr"),
     {kEscName}},
    {"ControlCodesInAnUnknownArgument",
     [](const ProgramFolder&) { return QStringList{QStringLiteral("--\x1b[2J\x07")}; },
     2,
     QStringLiteral("知らない引数です: --\\x1b[2J\\x07"),
     {}},
    {"OutputIsTheDocument",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("doc.vtr"));
     },
     1, kOverDocument, kDocOnly},
    {"OutputIsALinkToTheDocument",
     [](const ProgramFolder& f) {
         QFile::link(QStringLiteral("doc.vtr"), f.file(QStringLiteral("link.xlsx")));
         return exportDoc(f, sheetDocument(), QStringLiteral("link.xlsx"));
     },
     1,
     kOverDocument,
     {QStringLiteral("doc.vtr"), QStringLiteral("link.xlsx")}},
    {"OutputIsAHardLinkOfTheDocument",
     [](const ProgramFolder& f) {
         const QStringList args = exportDoc(f, sheetDocument(), QStringLiteral("same.xlsx"));
         ::link(QFile::encodeName(f.file(QStringLiteral("doc.vtr"))).constData(),
                QFile::encodeName(f.file(QStringLiteral("same.xlsx"))).constData());
         return args;
     },
     1,
     kOverDocument,
     {QStringLiteral("doc.vtr"), QStringLiteral("same.xlsx")}},
    {"DocumentOpenedThroughALinkIsTheOutput",
     [](const ProgramFolder& f) {
         QFile::link(QStringLiteral("doc.vtr"), f.file(QStringLiteral("link.vtr")));
         exportDoc(f, sheetDocument(), {});
         return QStringList{QStringLiteral("--export"), QStringLiteral("link.vtr"),
                            QStringLiteral("doc.vtr")};
     },
     1,
     kOverDocument,
     {QStringLiteral("doc.vtr"), QStringLiteral("link.vtr")}},
    {"OutputInTheWorkingFolder",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("temp/out.xlsx"));
     },
     1, kExportIntoWorkingFolder, kDocOnly},
    {"OutputInAFolderInsideTheWorkingFolder",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("temp/new/out.xlsx"));
     },
     1, kExportIntoWorkingFolder, kDocOnly},
    {"OutputIsTheWorkingFolderLock",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("temp.lock"));
     },
     1, kExportIntoWorkingFolder, kDocOnly},
    {"OutputThroughALinkToTheWorkingFolder",
     [](const ProgramFolder& f) {
         QFile::link(QStringLiteral("temp"), f.file(QStringLiteral("work")));
         return exportDoc(f, sheetDocument(), QStringLiteral("work/out.xlsx"));
     },
     1,
     kExportIntoWorkingFolder,
     {QStringLiteral("doc.vtr"), QStringLiteral("work")}},
    // Names on standard error keep to their line: a line break in one is shown as an escape.
    {"LineBreakInThePdfName",
     [](const ProgramFolder& f) {
         writeAll(f.file(QStringLiteral("doc.vtr")), sheetDocument());
         return QStringList{QStringLiteral("--pdf"), QStringLiteral("doc.vtr"),
                            QStringLiteral("a\nb")};
     },
     0,
     QStringLiteral("/a\\x0ab.pdf\n"),
     {QStringLiteral("a\nb.pdf"), QStringLiteral("doc.vtr")}},
    {"LineBreakInAMissingOutputFolder",
     [](const ProgramFolder& f) {
         return exportDoc(f, sheetDocument(), QStringLiteral("no\nfolder/out.xlsx"));
     },
     1, QStringLiteral("no\\x0afolder/out.xlsx"), kDocOnly},
    // A document put into the program's working folder is refused; the folder is the
    // program's and goes at the end of the run, the document with it.
    {"DocumentInTheWorkingFolder",
     [](const ProgramFolder& f) {
         QDir().mkpath(f.file(QStringLiteral("temp")));
         writeAll(f.file(QStringLiteral("temp/doc.vtr")), sheetDocument());
         return QStringList{QStringLiteral("--export"), QStringLiteral("temp/doc.vtr"),
                            QStringLiteral("out.xlsx")};
     },
     1,
     kOpenFromWorkingFolder,
     {}},
};

class HeadlessRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(HeadlessRun, EndsWithItsStatusMessageAndFiles)
{
    const RunCase& c = GetParam();
    ProgramFolder folder(QStringLiteral(VITARO_BIN));
    const QStringList args = c.prepare(folder);
    const QString doc = folder.file(QStringLiteral("doc.vtr"));
    const QByteArray document = QFileInfo::exists(doc) ? readAll(doc) : QByteArray();
    QProcess p;
    folder.start(p, args);
    ASSERT_TRUE(p.waitForFinished(300000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains(c.message)) << err.toStdString();
    EXPECT_TRUE(noControlCodes(err));
    EXPECT_EQ(folder.left(), c.left);
    // The document is never touched.
    if (c.left.contains(QStringLiteral("doc.vtr"))) {
        EXPECT_EQ(readAll(doc), document);
    }
}

INSTANTIATE_TEST_SUITE_P(Hardening, HeadlessRun, ::testing::ValuesIn(kRuns), CaseName());

struct SignalCase {
    const char* name;
    int signal;
    int exitCode;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

const SignalCase kSignals[] = {
    {"Interrupt", SIGINT, 130},
    {"Term", SIGTERM, 143},
    {"Hangup", SIGHUP, 129},
};

QProcessEnvironment holdAt(const QString& variable, const QString& marker)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, marker);
    return env;
}

// An export held with its workbook written to the temporary file beside the output (the
// working folder holds the sheet's parts, its lock is taken) and ended by a signal: all of it
// goes, and the status tells the signal.
class InterruptedExport : public ::testing::TestWithParam<SignalCase> {};

TEST_P(InterruptedExport, RemovesTheWorkingFolderAndThePartialWorkbook)
{
    ProgramFolder folder(QStringLiteral(VITARO_HELD_BIN));
    const QString marker = folder.file(QStringLiteral("held"));
    const QStringList args = exportDoc(folder, sheetDocument(), QStringLiteral("out.xlsx"));
    QProcess p;
    folder.start(p, args, holdAt(QStringLiteral("VITARO_TEST_HOLD_EXPORT"), marker));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(marker); }))
        << p.readAllStandardError().toStdString();
    QFile::remove(marker);
    EXPECT_FALSE(temporaryFiles(folder.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("temp/set.csv"))));

    ::kill(pid_t(p.processId()), GetParam().signal);
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), GetParam().exitCode);
    EXPECT_TRUE(QString::fromUtf8(err).contains(kInterrupted)) << err.toStdString();
    EXPECT_EQ(folder.left(), kDocOnly);
}

INSTANTIATE_TEST_SUITE_P(Hardening, InterruptedExport, ::testing::ValuesIn(kSignals), CaseName());

// kill -9 leaves what the README lists: the working folder with the sheet's parts, its lock
// and the hidden temporary workbook beside the output.
TEST(KilledExport, LeavesTheWorkingFolderItsLockAndTheTemporaryWorkbook)
{
    ProgramFolder folder(QStringLiteral(VITARO_HELD_BIN));
    const QString marker = folder.file(QStringLiteral("held"));
    const QStringList args = exportDoc(folder, sheetDocument(), QStringLiteral("out.xlsx"));
    QProcess p;
    folder.start(p, args, holdAt(QStringLiteral("VITARO_TEST_HOLD_EXPORT"), marker));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(marker); }));
    QFile::remove(marker);
    ::kill(pid_t(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    const QStringList left = folder.left();
    EXPECT_TRUE(left.contains(QStringLiteral("temp/set.csv")));
    EXPECT_TRUE(left.contains(QStringLiteral("temp.lock")));
    ASSERT_EQ(temporaryFiles(folder.path()).size(), 1);
    EXPECT_TRUE(temporaryFiles(folder.path()).first().startsWith(QStringLiteral(".out.xlsx.tmp")));
    EXPECT_FALSE(left.contains(QStringLiteral("out.xlsx")));
}

// The window's start-up with a document that cannot be opened: its message is showing when
// the signal comes. The message closes and the program ends as a closed window does.
class SignalDuringStartUpMessage : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringStartUpMessage, ClosesTheMessageAndEndsInOrder)
{
    ProgramFolder folder(QStringLiteral(VITARO_HELD_BIN));
    writeAll(folder.file(QStringLiteral("garbage.vtr")), "not a document");
    const QString marker = folder.file(QStringLiteral("shown"));
    QProcessEnvironment env = holdAt(QStringLiteral("VITARO_TEST_DIALOG_SHOWN"), marker);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    folder.start(p, {QStringLiteral("garbage.vtr")}, env);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(marker); }))
        << p.readAllStandardError().toStdString();
    QFile::remove(marker);

    ::kill(pid_t(p.processId()), GetParam().signal);
    ASSERT_TRUE(p.waitForFinished(120000)) << "still running after the signal";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(folder.left(), QStringList{QStringLiteral("garbage.vtr")});
}

INSTANTIATE_TEST_SUITE_P(Hardening, SignalDuringStartUpMessage, ::testing::ValuesIn(kSignals),
                         CaseName());

} // namespace
