/*
 * Drives a form with recovery copies switched on and checks what is left on disk and shown on
 * screen: a changed sheet gets a copy in a folder set aside for it, and saving, giving up the
 * changes or a clean close takes that copy away. Runs are simulated inside one process, where
 * destroying the forms and creating new ones over the same folder stands for the next start.
 * Questions are answered by scripted dialogs, so an answer is queued before the call that asks.
 * Copies made during editing are written some time after the change, so the tests wait for the
 * keeper's signals or poll the disk.
 */
#include "DocumentFixture.h"
#include "editor/CommandActions.h"
#include "editor/RecoveryKeeper.h"
#include "editor/SheetChanges.h"
#include "formats/VisibleText.h"
#include "service/RecentFiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <memory>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Compared as a whole with the question the program asks, so a change of its wording has to be
// made here as well.
const QString kRestore =
    QStringLiteral("前回、保存されずに終了した経歴書があります。復元しますか？");

// Runs of the program with recovery copies kept in a folder of the test's own.
class Recovery : public DocumentTest {
protected:
    // Only the path. SetUp makes docs but neither this folder nor its parent state, so creating
    // both is left to the program, and the permission test can check the modes they get.
    QString folder = tmp.file(QStringLiteral("state/recovery"));

    void SetUp() override { QDir().mkpath(tmp.file(QStringLiteral("docs"))); }

    // A run as the program starts it: the first show, then the offer of left copies.
    void startRun()
    {
        // The previous run's form goes before the next one is made, since the copy of a program
        // still running is not offered. The recovery folder is set before the first show, and the
        // offer comes last because it may load a copy into the form.
        forms.reset();
        create();
        form().enableRecovery(folder);
        form().show();
        form().OfferRecovery();
    }
    // Dereferences without a check, so it is meant for use once startRun has called
    // enableRecovery.
    RecoveryKeeper& keeper() const { return *form().recovery(); }
    QStringList copies() const
    {
        // File names without the folder, sorted. The filter leaves out side files, locks and
        // unfinished .vtr.tmp files, and a folder that does not exist, or is really a file, gives
        // an empty list.
        return QDir(folder).entryList({QStringLiteral("*.vtr")}, QDir::Files, QDir::Name);
    }
    QString copyPath() const { return keeper().store().ownPaths().copy; }
    // Waits until the copy of the sheet as it now is has been written.
    bool copyWritten()
    {
        // The spy hears only signals sent from here on, so call this right after the change,
        // before events are processed; a copy announced earlier would be missed. Comparing
        // fingerprints rejects a late signal for an older state: after 山田 becomes 山田 太郎, a copy
        // holding 山田 does not end the wait. Gives false after 20 seconds.
        QSignalSpy spy(&keeper(), &RecoveryKeeper::copyWritten);
        const SheetFingerprint now = captureSheet(form()).fingerprint;
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& args : spy)
                    if (args.at(0).value<SheetFingerprint>() == now)
                        return true;
                return false;
            },
            20000);
    }
    bool copyGone(const QString& path)
    {
        // Polls, so the removal may come after the call that caused it returns. It is true at once
        // when there is no such file, so it shows a removal only where a copy was known to exist
        // before.
        return QTest::qWaitFor([&] { return !QFileInfo::exists(path); }, 20000);
    }
    QByteArray headerIn(const QString& copy)
    {
        // An entry that is not in the archive comes back as empty bytes, so a later contains()
        // simply fails. The bytes are compared in CP932, not UTF-8.
        return entryData(readZip(copy)).value(QStringLiteral("基本登録情報.txt"));
    }
};

TEST_F(Recovery, AChangedSheetHasACompleteCopyUntilItIsSaved)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    form().Memo1->setPlainText(QStringLiteral("基本情報技術者"));
    form().Edit5->setText(QStringLiteral("案件"));
    // Button12 appends the record just typed, which is why count.ini is expected to hold 1 below.
    form().Button12->click();
    ASSERT_TRUE(copyWritten());

    const QString copy = copyPath();
    EXPECT_EQ(QFileInfo(copy).path(), folder);
    const auto entries = entryData(readZip(copy));
    // The same number of files is expected in the stage folder by the permission test at the end,
    // so a new entry in the document format changes both.
    EXPECT_EQ(entries.size(), 11);
    EXPECT_TRUE(entries.value(QStringLiteral("基本登録情報.txt")).contains(cp932(QStringLiteral("山田"))));
    EXPECT_EQ(entries.value(QStringLiteral("資格.txt")), cp932(QStringLiteral("基本情報技術者")));
    EXPECT_EQ(entries.value(QStringLiteral("set.csv")), readAll(workFile(QStringLiteral("set.csv"))));
    EXPECT_EQ(entries.value(QStringLiteral("count.ini")), QByteArray("1\r\n"));
    EXPECT_EQ(readAll(keeper().store().ownPaths().name), QByteArray()); // a new sheet

    // A later change replaces it.
    form().Edit1->setText(QStringLiteral("山田 太郎"));
    ASSERT_TRUE(copyWritten());
    EXPECT_TRUE(headerIn(copy).contains(cp932(QStringLiteral("山田 太郎"))));

    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    EXPECT_TRUE(copyGone(copy));
    // Looked at without waiting: the side file has to be gone by the time the copy is.
    EXPECT_FALSE(QFileInfo::exists(keeper().store().ownPaths().name));
    // The document itself was never written by the copy.
    EXPECT_EQ(copies(), QStringList());
}

TEST_F(Recovery, NewAndOpenOfAnUnchangedSheetRemoveTheCopy)
{
    startRun();
    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    // The sheet is changed in each round and the changes are then given up, first by a new sheet,
    // then by opening the document. The No is queued for the question whether to save.
    for (int way = 0; way < 2; ++way) {
        form().Edit1->setText(QStringLiteral("山田"));
        ASSERT_TRUE(copyWritten());
        dialogs.answerQuestion(Answer::No);
        if (way == 0)
            form().Button8->click();
        else
            open(doc);
        EXPECT_TRUE(copyGone(copyPath())) << way;
    }
}

TEST_F(Recovery, TheCopyNamesTheDocumentTheSheetBelongsTo)
{
    startRun();
    const QString doc = docPath(QStringLiteral("経歴書.vtr"));
    save(doc);
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());
    // The side file is the bare path in UTF-8, with no line end or other framing; for a new sheet
    // it is empty.
    EXPECT_EQ(readAll(keeper().store().ownPaths().name), doc.toUtf8());
}

TEST_F(Recovery, ACleanCloseRemovesTheCopy)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());
    form().BitBtn1->click(); // いいえ: not to be saved
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(copies(), QStringList());
    // Takes in hidden files and names of any kind, so a lock or side file left behind fails here
    // although copies() would not list it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A signal or the session's end closes without the user: the changed sheet's copy is brought
// up to date at once and kept; the working folder goes as always.
TEST_F(Recovery, AnEndWithoutTheUserKeepsAnUpToDateCopy)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    // No wait for the copy before or after: the close itself has to write it before returning, or
    // the check of copies() below finds none.
    form().closeWithoutQuestion(); // before the first copy is due
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    ASSERT_EQ(copies().size(), 1);
    EXPECT_TRUE(headerIn(folder + u'/' + copies().first()).contains(cp932(QStringLiteral("山田"))));

    // Unchanged: nothing is kept.
    TempDir other;
    ScriptedDialogs otherDialogs;
    const QString otherFolder = other.file(QStringLiteral("recovery"));
    // Declared after the dialogs and the folder it uses, so it is destroyed before them. Its own
    // recovery folder keeps the first run's copy out of the last check.
    Forms unchanged(otherDialogs, other.path());
    unchanged.form1().enableRecovery(otherFolder);
    unchanged.form1().show();
    unchanged.form1().closeWithoutQuestion();
    EXPECT_EQ(QDir(otherFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Recovery, TheChosenCopyOpensChangedUnderItsDocumentsName)
{
    startRun();
    const QString doc = docPath(QStringLiteral("a.vtr"));
    form().Edit1->setText(QStringLiteral("初版"));
    // The document on disk stays at 初版 while the copy holds 改訂版, so the text shown after the
    // restart tells which of the two was opened.
    save(doc);
    form().Edit1->setText(QStringLiteral("改訂版"));
    form().closeWithoutQuestion();

    dialogs.clear();
    // Queued before startRun, because the question is asked inside it.
    dialogs.answerChoice(0);
    startRun();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, kRestore);
    ASSERT_EQ(dialogs.calls()[0].choices.size(), 1);
    // The choice begins with the document's full path; what follows the full-width bracket is left
    // unchecked.
    EXPECT_TRUE(dialogs.calls()[0].choices[0].startsWith(doc + QStringLiteral("（")));
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("改訂版"));
    // The restored text is not in the document yet, so the sheet must count as changed although it
    // has a file name.
    EXPECT_TRUE(form().isWindowModified());
    EXPECT_EQ(form().DocumentFile, doc);
    // The copy is only a source for the sheet. Listed among the recent files, it would point to a
    // file that goes with the next save.
    EXPECT_FALSE(form().recentFiles().files().contains(copyPath()));

    // 上書き保存 writes the document back; the copy goes.
    dialogs.clear();
    // DocumentFile came back with the copy, so the save needs no file dialog.
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(form().isWindowModified());
    EXPECT_TRUE(copyGone(copyPath()));
    EXPECT_TRUE(headerIn(doc).contains(cp932(QStringLiteral("改訂版"))));
}

// いいえ is not final: the copies stay until a clean close of the run that declined them.
TEST_F(Recovery, DeclinedCopiesStayUntilACleanClose)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    form().closeWithoutQuestion();
    ASSERT_EQ(copies().size(), 1);
    const QStringList left = copies();

    for (int run = 0; run < 2; ++run) {
        dialogs.clear();
        // No choice at all is the scripted form of いいえ. The first round ends without the user and
        // must leave the copy for the second, whose form is then closed normally after the loop.
        dialogs.answerChoice(std::nullopt);
        startRun();
        EXPECT_EQ(dialogs.questions(), QStringList{kRestore}) << run;
        // A fresh sheet holds a single space in this field, not an empty string.
        EXPECT_EQ(form().Edit1->text(), QStringLiteral(" "));
        EXPECT_FALSE(form().isWindowModified());
        EXPECT_EQ(copies(), left);
        if (run == 0)
            form().closeWithoutQuestion(); // not a clean close: offered again
    }
    form().close();
    EXPECT_EQ(copies(), QStringList());
}

// The copy of a program still running is its own business.
TEST_F(Recovery, TheCopyOfARunningCopyIsNotOffered)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());

    ScriptedDialogs secondDialogs;
    TempDir secondDir;
    Forms second(secondDialogs, secondDir.path());
    // Both forms live in this one process and share the folder, so telling a running owner from a
    // dead one cannot rest on the process alone.
    second.form1().enableRecovery(folder);
    second.form1().show();
    second.form1().OfferRecovery();
    EXPECT_TRUE(secondDialogs.calls().isEmpty());
    second.form1().close();
    // A clean close removes copies that were declined, but this one belongs to the first form,
    // still open, and has to survive.
    EXPECT_EQ(copies().size(), 1);
}

// ---- what a side file names ------------------------------------------------------------

// What a side file may say, and whether 上書き保存 of the restored sheet writes there.
struct SideFileCase {
    const char* name;
    // The side file's bytes, made in the test's folder (given as "<tmp>").
    std::function<QByteArray(const QString& tmp)> sideFile;
    // The path the restore question names and 上書き保存 writes to; empty for none (無題).
    std::function<QString(const QString& tmp)> target;
};

class SideFile : public Recovery, public ::testing::WithParamInterface<SideFileCase> {
protected:
    // A copy left by a run that ended without the user, its side file then replaced.
    void leaveCopyNaming(const QByteArray& sideFile)
    {
        startRun();
        form().Edit1->setText(QStringLiteral("改訂版"));
        form().closeWithoutQuestion();
        ASSERT_EQ(copies().size(), 1);
        QString name = folder + u'/' + copies().first();
        // A copy and its side file share the base name and differ only in the extension. The one
        // written by the close is empty, as the sheet had no document.
        name.replace(QStringLiteral(".vtr"), QStringLiteral(".name"));
        writeAll(name, sideFile);
    }
};

TEST_P(SideFile, NamesTheRestoredSheetsFileOnlyWhenItIsStillItsDocument)
{
    const QString root = tmp.path();
    // Files a hostile side file might name, each to stay as it is.
    writeAll(tmp.file(QStringLiteral("docs/notes.txt")), "notes");
    writeAll(tmp.file(QStringLiteral("docs/plain.vtr")), "not a document");
    QDir().mkpath(tmp.file(QStringLiteral("docs/folder.vtr")));
    // A line break and U+202E, which reverses the direction of the text after it, are legal in a
    // file name but would distort the question.
    const QString odd = docPath(QStringLiteral("odd\n\u202Etxt.vtr"));
    {
        startRun();
        save(odd);
        // Closed cleanly so that this run leaves no copy; leaveCopyNaming expects to find exactly
        // one.
        form().close();
    }
    const QByteArray oddBefore = readAll(odd);
    leaveCopyNaming(GetParam().sideFile(root));

    dialogs.clear();
    dialogs.answerChoice(0);
    startRun();
    const QString target = GetParam().target(root);
    ASSERT_EQ(dialogs.questions(), QStringList{kRestore});
    const QString choice = dialogs.calls().constLast().choices.value(0);
    // A side file that is refused makes the sheet count as new, so the question calls it 無題. An
    // accepted path is shown through visibleName, which is why the raw name is not compared.
    const QString shown = target.isEmpty() ? QStringLiteral("無題") : text::visibleName(target);
    EXPECT_TRUE(choice.startsWith(shown + QStringLiteral("（"))) << choice.toStdString();
    EXPECT_FALSE(choice.contains(u'\n') || choice.contains(QChar(0x202E))) << choice.toStdString();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("改訂版"));
    EXPECT_EQ(form().DocumentFile, target);

    // 上書き保存: to the document named, or a name is asked for (here cancelled).
    dialogs.clear();
    // Queued for every case but used only where the target is empty. With a target, the empty list
    // of calls below shows that no name was asked for.
    dialogs.cancelSave();
    form().commands().trigger(Command::SaveInPlace);
    if (target.isEmpty()) {
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Call::Save);
        EXPECT_TRUE(form().isWindowModified());
    } else {
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_TRUE(headerIn(target).contains(cp932(QStringLiteral("改訂版"))));
    }
    EXPECT_EQ(readAll(tmp.file(QStringLiteral("docs/notes.txt"))), QByteArray("notes"));
    EXPECT_EQ(readAll(tmp.file(QStringLiteral("docs/plain.vtr"))), QByteArray("not a document"));
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("docs/folder.vtr"))).isDir());
    // The odd document may change only in the case that names it; in the others its bytes must
    // equal those read before the copy was made.
    if (target != odd) {
        EXPECT_EQ(readAll(odd), oddBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideFile,
    ::testing::Values(
        SideFileCase{
            "ADocumentWithControlsAndAnOverrideInItsName",
            [](const QString& root) {
                return (root + QStringLiteral("/docs/odd\n\u202Etxt.vtr")).toUtf8();
            },
            [](const QString& root) { return root + QStringLiteral("/docs/odd\n\u202Etxt.vtr"); }},
        SideFileCase{
            "ANewFileInAFolderThatExists",
            [](const QString& root) { return (root + QStringLiteral("/docs/new.vtr")).toUtf8(); },
            [](const QString& root) { return root + QStringLiteral("/docs/new.vtr"); }},
        SideFileCase{"AStepBackIsCleaned",
                     [](const QString& root) {
                         // The expected target is the cleaned path, so /state/../docs/new.vtr must
                         // turn into /docs/new.vtr in both the question and DocumentFile.
                         return (root + QStringLiteral("/state/../docs/new.vtr")).toUtf8();
                     },
                     [](const QString& root) { return root + QStringLiteral("/docs/new.vtr"); }},
        SideFileCase{
            "AFileThatIsNoDocument",
            [](const QString& root) { return (root + QStringLiteral("/docs/notes.txt")).toUtf8(); },
            [](const QString&) { return QString(); }},
        SideFileCase{
            "AVtrThatIsNoDocument",
            [](const QString& root) { return (root + QStringLiteral("/docs/plain.vtr")).toUtf8(); },
            [](const QString&) { return QString(); }},
        SideFileCase{"AFolder",
                     [](const QString& root) {
                         return (root + QStringLiteral("/docs/folder.vtr")).toUtf8();
                     },
                     [](const QString&) { return QString(); }},
        SideFileCase{
            "AFolderThatIsGone",
            [](const QString& root) { return (root + QStringLiteral("/gone/a.vtr")).toUtf8(); },
            [](const QString&) { return QString(); }},
        SideFileCase{"ARelativePath", [](const QString&) { return QByteArray("docs/new.vtr"); },
                     [](const QString&) { return QString(); }},
        SideFileCase{"TenMegabytes",
                     [](const QString& root) {
                         // A path that would be accepted alone, followed by 10 << 20 = 10,485,760
                         // further bytes. The whole must be refused, not cut down to its usable
                         // beginning.
                         return (root + QStringLiteral("/docs/new.vtr")).toUtf8() +
                                QByteArray(10 << 20, 'x');
                     },
                     [](const QString&) { return QString(); }}),
    CaseName());

// ---- a folder that cannot be written -----------------------------------------------------

struct UnwritableCase {
    const char* name;
    // Makes the folder unwritable; what is returned lives as long as the test.
    std::function<std::shared_ptr<void>(const QString& folder)> spoil;
    // UTF-8 bytes, turned into a QString for the comparison; only this part of the message differs
    // between the cases.
    const char* reason; // in the message
};

class UnwritableFolder : public Recovery, public ::testing::WithParamInterface<UnwritableCase> {};

// The user hears of it once, while there is still time to save; later changes try again.
TEST_P(UnwritableFolder, IsToldOnceAndTheSheetGoesOn)
{
    // Done before the run starts, so the program meets the spoiled folder from its first access.
    // The result must be held in a variable: dropping the Faults object would end the fault at
    // once.
    const auto spoiled = GetParam().spoil(folder);
    startRun();
    QSignalSpy failed(&keeper(), &RecoveryKeeper::copyFailed);
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() >= 1; }, 20000));
    form().Edit1->setText(QStringLiteral("山田 太郎"));
    // The second change is made only after the first failure was reported, so a second signal
    // shows that the keeper tried again. There is still just one message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() >= 2; }, 20000));

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    const QString message = dialogs.messages().first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("復元用のコピーを保存できません（")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("）。"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().reason))) << message.toStdString();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田 太郎"));
    EXPECT_TRUE(form().isWindowModified());

    // An end without the user says nothing more to the user.
    form().closeWithoutQuestion();
    EXPECT_EQ(dialogs.messages().size(), 1);
    // In the one case the path is a file and lists nothing; in the other the write fails under the
    // temporary name, so no *.vtr appears.
    EXPECT_EQ(copies(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableFolder,
    ::testing::Values(UnwritableCase{"AFile",
                                     [](const QString& folder) {
                                         // Only the parent is made; the file then takes the
                                         // folder's own name, so the folder cannot be created.
                                         QDir().mkpath(QFileInfo(folder).path());
                                         writeAll(folder, "a file");
                                         return std::shared_ptr<void>();
                                     },
                                     "フォルダではなくファイル"},
                      UnwritableCase{"Full",
                                     [](const QString& folder) {
                                         // The packed copy, the largest write, finds the disk full.
                                         return std::make_shared<Faults>(
                                             [folder](io::Step step, const QString& path) {
                                                 // Limited to writes of the packed copy's temporary
                                                 // file. The working folder and the other recovery
                                                 // files are still written, so the sheet itself stays
                                                 // usable.
                                                 return step == io::Step::Write &&
                                                        path.startsWith(folder) &&
                                                        path.contains(QStringLiteral(".vtr.tmp"));
                                             });
                                     },
                                     "ディスクの空きがありません"}),
    CaseName());

// ---- files for the owner alone -----------------------------------------------------------

TEST_F(Recovery, TheCopyAndItsFoldersAreTheOwnersAlone)
{
    // With nothing masked, the modes found are those the program asked for. A mask of 077 would
    // turn a careless 0666 into 0600 and hide it. The mask holds for the whole process.
    const mode_t before = ::umask(0);
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    // Kept in a variable rather than asserted here, because a failing ASSERT leaves the test
    // before the mask is put back.
    const bool written = copyWritten();
    ::umask(before);
    ASSERT_TRUE(written);
    const RecoveryPaths paths = keeper().store().ownPaths();
    auto mode = [](const QString& path) {
        // Zeroed, so that after a failed stat the mode reads 0 and the comparison fails too,
        // instead of using stray memory.
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // Drops the file type and keeps the permission, setuid, setgid and sticky bits: a folder's
        // 040700 becomes 0700.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(mode(tmp.file(QStringLiteral("state"))), 0700u); // made for it
    EXPECT_EQ(mode(paths.copy), 0600u);
    EXPECT_EQ(mode(paths.name), 0600u);
    EXPECT_EQ(mode(paths.lock), 0600u);
    EXPECT_EQ(mode(paths.stage), 0700u);
    const QStringList staged = QDir(paths.stage).entryList(QDir::Files);
    // Counted first, since the loop below would pass without checking anything if the stage were
    // empty.
    EXPECT_EQ(staged.size(), 11);
    for (const QString& file : staged)
        EXPECT_EQ(mode(paths.stage + u'/' + file), 0600u) << file.toStdString();
}

} // namespace
