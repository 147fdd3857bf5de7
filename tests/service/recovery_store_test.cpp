/*
 * Checks how a sheet is kept in a recovery folder, how a later run takes over what an ended run
 * left, and how a change to the sheet is noticed. A run has an id such as 20-1, and its lock,
 * stage folder, side file and packed copy are all named after it. writeRecoveryCopy stages the
 * sheet, writes the side file with the document's path and then packs; lockOwn should come first,
 * as the lock is what keeps other runs away. claimOrphans takes the copies whose run no longer
 * holds its lock, and these are then released, removed or adopted.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "formats/Document.h"
#include "service/RecoveryStore.h"
#include "service/SheetFingerprint.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <sys/stat.h>

#include <functional>

using namespace vitaro;
using vitaro::test::TempDir;

namespace {

// Sections 0 and 2 have text and section 1 stays empty, so the comparison covers filled and empty
// entries. The line break and the Japanese text make line ends and encoding count in it.
sheetdoc::SavedSheet sampleSheet()
{
    sheetdoc::SavedSheet s;
    s.sections[0].text = QStringLiteral("基本情報技術者\r\n応用情報技術者");
    s.sections[2].text = QStringLiteral("粘り強い");
    s.header = {QStringLiteral("職務経歴書"), QStringLiteral("山田 太郎"), QStringLiteral("東京都"),
                QStringLiteral("新宿"), QStringLiteral("大学"), QDate(1976, 6, 19),
                QStringLiteral("男")};
    s.tabCaptions = {QStringLiteral("資格"), QStringLiteral("所有技能"), QStringLiteral("案件内容"),
                     QStringLiteral("自己アピール"), QStringLiteral("職歴")};
    s.fieldNames = {QStringLiteral("期間"), QStringLiteral("概要"), QStringLiteral("OS"),
                    QStringLiteral("言語")};
    s.roleGroupShown = false;
    return s;
}

sheetdoc::WorkingCopies sampleFiles()
{
    // In order: the record table, the role labels and the counter. The table holds bytes that are
    // not valid UTF-8, so it has to be carried as bytes. The labels are present but empty, which
    // is not the same as a working file that could not be read.
    return {QByteArray("2019/04/01/,2020/03/31/,\x88\xc4\x8c\x8f,Linux,C++,-1,0,0,0,0,0,0,0,d\r\n"),
            QByteArray(), QByteArray("1\r\n")};
}

unsigned modeOf(const QString& path)
{
    // Zeroed, so a failed stat returns mode 0 besides recording the failure.
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // Drops the file type and keeps the permission bits, so that the result can be compared with
    // values like 0600.
    return st.st_mode & 07777;
}

// Every file under folder, by relative name, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    // Sorted by relative name, so two folders compare equal whatever order the iterator visits
    // them in. Hidden files are listed too, which would show a stray temporary.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), test::readAll(path));
    }
    return out;
}

// Needs a folder of its own for each archive, since files from an earlier unpacking would be
// listed as well.
QMap<QString, QByteArray> unpacked(const QString& zip, const QString& folder)
{
    document::unpack(zip, folder);
    return filesUnder(folder);
}

// A recovery copy is the document the save command would write of the same sheet: the same
// entries, byte for byte.
TEST(RecoveryCopy, IsTheDocumentTheSaveCommandWrites)
{
    TempDir tmp;
    const QString appDir = tmp.file(QStringLiteral("work/"));
    QDir().mkpath(appDir);
    const sheetdoc::WorkingCopies files = sampleFiles();
    // The save path takes the working files from appDir, while the recovery copy gets the same
    // bytes in memory. Both must come to the same entries.
    test::writeAll(appDir + QStringLiteral("set.csv"), *files.recordTable);
    test::writeAll(appDir + QStringLiteral("項目名.txt"), *files.roleLabels);
    test::writeAll(appDir + QStringLiteral("count.ini"), *files.counter);
    ASSERT_TRUE(sheetdoc::stageDocument(sampleSheet(), appDir).isEmpty());
    document::packTo(sheetdoc::saveFolder(appDir), tmp.file(QStringLiteral("saved.vtr")));

    RecoveryStore store(tmp.file(QStringLiteral("recovery")), QStringLiteral("100-1"));
    // Without the lock, another run could take this copy for one left behind.
    ASSERT_TRUE(store.lockOwn());
    const RecoveryPaths paths = store.ownPaths();
    ASSERT_TRUE(writeRecoveryCopy({sampleSheet(), files, QStringLiteral("/docs/経歴書.vtr")}, paths));

    const auto saved = unpacked(tmp.file(QStringLiteral("saved.vtr")), tmp.file(QStringLiteral("a")));
    // Guards the next comparison, which two empty listings would also pass.
    EXPECT_EQ(saved.size(), 11);
    EXPECT_EQ(unpacked(paths.copy, tmp.file(QStringLiteral("b"))), saved);
    EXPECT_EQ(test::readAll(paths.name), QStringLiteral("/docs/経歴書.vtr").toUtf8());
    EXPECT_EQ(QFileInfo(paths.copy).path(), tmp.file(QStringLiteral("recovery")));
}

// A working file that could not be read makes no copy: an earlier one stays whole.
TEST(RecoveryCopy, AMissingWorkingFileLeavesTheEarlierCopy)
{
    TempDir tmp;
    RecoveryStore store(tmp.file(QStringLiteral("recovery")), QStringLiteral("100-1"));
    ASSERT_TRUE(store.lockOwn());
    const RecoveryPaths paths = store.ownPaths();
    ASSERT_TRUE(writeRecoveryCopy({sampleSheet(), sampleFiles(), {}}, paths));
    const QByteArray before = test::readAll(paths.copy);

    sheetdoc::WorkingCopies broken = sampleFiles();
    // An empty optional stands for a working file that could not be read. The name is changed as
    // well, so that a copy written in spite of this would differ from the earlier one.
    broken.counter.reset();
    sheetdoc::SavedSheet changed = sampleSheet();
    changed.header.name = QStringLiteral("別人");
    EXPECT_FALSE(writeRecoveryCopy({changed, broken, {}}, paths));
    EXPECT_EQ(test::readAll(paths.copy), before);

    // Takes away the packed copy, the side file and the stage folder together.
    removeRecoveryCopy(paths);
    EXPECT_FALSE(QFileInfo::exists(paths.copy));
    EXPECT_FALSE(QFileInfo::exists(paths.name));
    EXPECT_FALSE(QFileInfo::exists(paths.stage));
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    TempDir tmp;
    // Only a path: the folder itself is made by the helpers, by a test or by lockOwn.
    QString folder = tmp.file(QStringLiteral("recovery"));

    // A copy as a run that ended without cleaning up leaves it: no lock, or a stale one.
    void leaveCopy(const QString& id, const QString& document, const QDateTime& written)
    {
        QDir().mkpath(folder);
        const QString stem = folder + u'/' + id;
        // Two bytes are enough, as claiming a copy that is already packed does not need a readable
        // archive.
        test::writeAll(stem + QStringLiteral(".vtr"), "PK");
        test::writeAll(stem + QStringLiteral(".name"), document.toUtf8());
        // Set last, because writing the file would move its time again. This is the time that
        // claimOrphans reports as written and sorts by.
        QFile copy(stem + QStringLiteral(".vtr"));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // The lock of a run that has died.
    void leaveStaleLock(const QString& id)
    {
        // A real process that has ended gives an id that was in use and is now free; an invented
        // number could belong to a live process. The id must be read before waitForFinished, after
        // which QProcess returns 0.
        QProcess gone;
        gone.start(QStringLiteral("/bin/true"), {});
        ASSERT_TRUE(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        ASSERT_TRUE(gone.waitForFinished());
        QDir().mkpath(folder);
        // Three lines: process id, application name and host name. The host has to be this
        // machine, since a process id tells nothing about processes elsewhere.
        test::writeAll(folder + u'/' + id + QStringLiteral(".lock"),
                       QByteArray::number(deadPid) + '\n' +
                           QCoreApplication::applicationName().toUtf8() + '\n' +
                           QSysInfo::machineHostName().toUtf8() + '\n');
    }
    // A run stopped after it staged its copy and wrote the side file, before packing.
    static void stageWithoutPacking(const RecoveryPaths& paths, const QString& document)
    {
        // Fails when the temporary archive is created, which comes after the stage and the side
        // file are written. The checks below confirm that both exist and the copy does not.
        io::setFaultInjector([](io::Step step, const QString& path) {
            return step == io::Step::Create && path.contains(QStringLiteral(".vtr.tmp"));
        });
        EXPECT_FALSE(writeRecoveryCopy({sampleSheet(), sampleFiles(), document}, paths));
        // Cleared before the ASSERTs, which return from this helper when they fail and would leave
        // the fault in force for later tests.
        io::setFaultInjector({});
        ASSERT_TRUE(QFileInfo(paths.stage).isDir());
        ASSERT_TRUE(QFileInfo(paths.name).isFile());
        ASSERT_FALSE(QFileInfo::exists(paths.copy));
    }
    QStringList everything() const
    {
        // Hidden entries are included so that locks and temporaries left behind show up. Only the
        // top level is listed, so a stage counts as one entry.
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QStringList ids(const QList<RecoveryCopy>& copies)
    {
        QStringList out;
        for (const RecoveryCopy& c : copies)
            out << c.id;
        return out;
    }
};

TEST_F(RecoveryStoreTest, ClaimsTheCopiesOfRunsThatEndedNewestFirstAndNothingElse)
{
    const QDateTime t(QDate(2024, 5, 17), QTime(9, 0));
    // 12-1 is the newest at +60 s, then 11-1, then 13-1 at -60 s, so the expected order differs
    // from the order of the ids. 11-1 and 12-1 have no lock and 13-1 has a dead one; both kinds
    // count as ended.
    leaveCopy(QStringLiteral("11-1"), QStringLiteral("/docs/a.vtr"), t);
    leaveCopy(QStringLiteral("12-1"), {}, t.addSecs(60));
    // A lock left by a process that has died.
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    leaveCopy(QStringLiteral("13-1"), QStringLiteral("/docs/c.vtr"), t.addSecs(-60));
    test::writeAll(folder + QStringLiteral("/13-1.lock"),
                   QByteArray::number(deadPid) + '\n' +
                       QCoreApplication::applicationName().toUtf8() + '\n' +
                       QSysInfo::machineHostName().toUtf8() + '\n');
    // A running copy's own, and files this program never makes.
    RecoveryStore running(folder, QStringLiteral("14-1"));
    // This lock is held by the test's own process, and still the second store must respect it.
    ASSERT_TRUE(running.lockOwn());
    ASSERT_TRUE(writeRecoveryCopy({sampleSheet(), sampleFiles(), {}}, running.ownPaths()));
    // The first name is not an id and the second does not end in .vtr, so neither is taken for a
    // copy.
    test::writeAll(folder + QStringLiteral("/経歴書.vtr"), "PK");
    test::writeAll(folder + QStringLiteral("/15-1.vtr.part"), "PK");

    RecoveryStore store(folder, QStringLiteral("20-1"));
    const QList<RecoveryCopy> copies = store.claimOrphans();
    EXPECT_EQ(ids(copies), (QStringList{QStringLiteral("12-1"), QStringLiteral("11-1"),
                                        QStringLiteral("13-1")}));
    EXPECT_EQ(copies[0].documentFile, QString());
    EXPECT_EQ(copies[1].documentFile, QStringLiteral("/docs/a.vtr"));
    EXPECT_EQ(copies[1].file, folder + QStringLiteral("/11-1.vtr"));
    EXPECT_EQ(copies[1].written, t);

    // Claimed: neither this run again nor another running copy lists them.
    EXPECT_TRUE(store.claimOrphans().isEmpty());
    RecoveryStore other(folder, QStringLiteral("21-1"));
    EXPECT_TRUE(other.claimOrphans().isEmpty());
}

TEST_F(RecoveryStoreTest, DeclinedCopiesAreKeptUntilRemovedAndReleasedOnesOfferedAgain)
{
    leaveCopy(QStringLiteral("11-1"), {}, QDateTime::currentDateTime());
    {
        RecoveryStore quit(folder, QStringLiteral("20-1"));
        ASSERT_EQ(quit.claimOrphans().size(), 1);
        // Gives up the claim but leaves the files, so the next store is offered the same copy.
        // removeClaimed below deletes them with their lock.
        quit.releaseClaimed(); // a run that ended without the user
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/11-1.vtr")));
    {
        RecoveryStore closed(folder, QStringLiteral("21-1"));
        ASSERT_EQ(closed.claimOrphans().size(), 1);
        closed.removeClaimed(); // a clean close
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(RecoveryStoreTest, AnAdoptedCopyIsTheRunsOwn)
{
    leaveCopy(QStringLiteral("11-1"), QStringLiteral("/docs/a.vtr"), QDateTime::currentDateTime());
    RecoveryStore store(folder, QStringLiteral("20-1"));
    ASSERT_TRUE(store.lockOwn());
    ASSERT_TRUE(writeRecoveryCopy({sampleSheet(), sampleFiles(), {}}, store.ownPaths()));
    // A copy must be claimed before it can be adopted; otherwise the call returns false and the
    // run keeps its own id.
    EXPECT_FALSE(store.adopt(QStringLiteral("11-1"))); // not claimed yet
    ASSERT_EQ(store.claimOrphans().size(), 1);
    ASSERT_TRUE(store.adopt(QStringLiteral("11-1")));

    // Adopting changes the run's id, so paths taken from ownPaths before it belong to the old id
    // and have to be asked for again.
    EXPECT_EQ(store.ownId(), QStringLiteral("11-1"));
    EXPECT_EQ(store.ownPaths().copy, folder + QStringLiteral("/11-1.vtr"));
    // The run's earlier copy and its lock are gone; the adopted one is held.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/20-1.vtr")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/20-1.lock")));
    // The claim on 11-1 is still held after the adoption, now as the run's own lock.
    RecoveryStore other(folder, QStringLiteral("21-1"));
    EXPECT_TRUE(other.claimOrphans().isEmpty());
    store.removeOwn();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/11-1.vtr")));
}

TEST_F(RecoveryStoreTest, NoLockWhereNoFolderCanBeMade)
{
    // A plain file stands where a parent folder is needed. That stops even a root user, whom
    // permission bits would not. claimOrphans then gives an empty list instead of an error.
    test::writeAll(tmp.file(QStringLiteral("file")), "x");
    RecoveryStore store(tmp.file(QStringLiteral("file/recovery")));
    EXPECT_FALSE(store.lockOwn());
    EXPECT_TRUE(store.claimOrphans().isEmpty());
}

TEST_F(RecoveryStoreTest, RunsOfOneProcessGetNamesOfTheirOwn)
{
    RecoveryStore first(folder);
    RecoveryStore second(folder);
    // Both ids begin with the process id and a hyphen, so what follows has to differ, or two
    // stores in one process would share a lock and files.
    EXPECT_NE(first.ownId(), second.ownId());
    EXPECT_TRUE(first.ownId().startsWith(QString::number(QCoreApplication::applicationPid()) + u'-'));
}

TEST_F(RecoveryStoreTest, AStageLeftBeforePackingIsPackedAndOffered)
{
    RecoveryStore store(folder, QStringLiteral("20-1"));
    // pathsOf names the files of another id without locking them. The folder is made by hand here
    // for the same reason: no lockOwn runs first.
    const RecoveryPaths left = store.pathsOf(QStringLiteral("11-1"));
    QDir().mkpath(folder);
    stageWithoutPacking(left, QStringLiteral("/docs/経歴書.vtr"));
    leaveStaleLock(QStringLiteral("11-1"));

    const QList<RecoveryCopy> copies = store.claimOrphans();
    ASSERT_EQ(ids(copies), QStringList{QStringLiteral("11-1")});
    EXPECT_EQ(copies[0].file, left.copy);
    EXPECT_EQ(copies[0].documentFile, QStringLiteral("/docs/経歴書.vtr"));
    // The stage is still there after claiming, and the newly packed archive holds the same 11
    // entries. The count rules out two empty listings.
    const auto staged = filesUnder(left.stage);
    EXPECT_EQ(staged.size(), 11);
    EXPECT_EQ(unpacked(copies[0].file, tmp.file(QStringLiteral("a"))), staged);
    EXPECT_EQ(modeOf(left.copy), 0600u);

    // Claimed like any copy: a clean close removes all of it, the lock too.
    store.removeClaimed();
    // The claiming run took no lock of its own here, so nothing at all may remain.
    EXPECT_EQ(everything(), QStringList());
}

// The copy of a running run is left alone, even before it is packed.
TEST_F(RecoveryStoreTest, ARunningRunsStageIsItsOwnBusiness)
{
    RecoveryStore running(folder, QStringLiteral("14-1"));
    ASSERT_TRUE(running.lockOwn());
    stageWithoutPacking(running.ownPaths(), {});
    // Claiming must not pack, tidy or remove anything here, so the listing has to be the same
    // before and after.
    const QStringList before = everything();

    RecoveryStore store(folder, QStringLiteral("20-1"));
    EXPECT_TRUE(store.claimOrphans().isEmpty());
    EXPECT_EQ(everything(), before);
}

struct Leftover {
    // Names the case; both lists below hold paths relative to the recovery folder.
    const char* name;
    QStringList files; // besides the stale lock
    QStringList folders;
};

class Leftovers : public RecoveryStoreTest, public ::testing::WithParamInterface<Leftover> {};

// What a killed run left that holds no whole sheet is not offered, and goes with its lock;
// files that are none of the program's stay.
TEST_P(Leftovers, AreRemovedWithTheirLock)
{
    QDir().mkpath(folder);
    // Folders come first, since a file such as 11-1.stage/資格.txt needs its folder to exist.
    for (const QString& sub : GetParam().folders)
        QDir(folder).mkpath(sub);
    for (const QString& file : GetParam().files)
        test::writeAll(folder + u'/' + file, "x");
    leaveStaleLock(QStringLiteral("11-1"));
    // Has the ending of a side file, but its stem is not an id, so the ending alone must not get
    // it removed.
    test::writeAll(folder + QStringLiteral("/notes.name"), "x");

    RecoveryStore store(folder, QStringLiteral("20-1"));
    EXPECT_TRUE(store.claimOrphans().isEmpty());
    EXPECT_EQ(everything(), QStringList{QStringLiteral("notes.name")});
}

// The side file is written after the stage, so a stage without one may be incomplete and is not
// packed. Temporaries are recognised by a leading dot, the id with its ending, and .tmp with a
// varying tail.
INSTANTIATE_TEST_SUITE_P(Cases, Leftovers,
                         ::testing::Values(Leftover{"ALockAlone", {}, {}},
                                           Leftover{
                                               "ASideFileAlone", {QStringLiteral("11-1.name")}, {}},
                                           Leftover{"AStageWithoutItsSideFile",
                                                    {QStringLiteral("11-1.stage/資格.txt")},
                                                    {QStringLiteral("11-1.stage")}},
                                           Leftover{"TemporaryFiles",
                                                    {QStringLiteral(".11-1.vtr.tmp1x2y"),
                                                     QStringLiteral(".11-1.name.tmpz")},
                                                    {}}),
                         test::CaseName());

TEST(RecoveryName, IsReadUpToItsBoundAndNoFurther)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("1-1.name"));
    // One slash, the bound minus 5 letters and the 4 characters of ".vtr" come to exactly the
    // bound. All are ASCII, so characters and bytes agree.
    const QString longest =
        QStringLiteral("/") + QString(kMaxRecoveryNameBytes - 5, u'a') + QStringLiteral(".vtr");
    test::writeAll(path, longest.toUtf8());
    EXPECT_EQ(readRecoveryName(path), longest);
    // One byte over the bound gives an empty name, not a shortened one, which would point to a
    // different document.
    test::writeAll(path, longest.toUtf8() + 'x');
    EXPECT_EQ(readRecoveryName(path), QString());
    // 10 << 20 is 10 MiB, far over the bound. A missing file and, below, a folder at the path also
    // give an empty name instead of an error.
    test::writeAll(path, QByteArray(10 << 20, 'a'));
    EXPECT_EQ(readRecoveryName(path), QString());
    QFile::remove(path);
    EXPECT_EQ(readRecoveryName(path), QString());
    QDir().mkpath(path);
    EXPECT_EQ(readRecoveryName(path), QString());
}

TEST_F(RecoveryStoreTest, TheFolderIsTheOwnersAloneAndAFileInItsPlaceIsNamed)
{
    // Set with chmod because the mode mkpath gives depends on the umask. lockOwn has to tighten a
    // folder that already exists, not just one it makes itself.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755); // as an earlier version made it
    RecoveryStore store(folder, QStringLiteral("20-1"));
    ASSERT_TRUE(store.lockOwn());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(store.ownPaths().lock), 0600u);

    test::writeAll(tmp.file(QStringLiteral("file")), "x");
    RecoveryStore blocked(tmp.file(QStringLiteral("file")));
    // The result converts to false and carries the reason as text, which must name the path and
    // say that it is a file and not a folder.
    const io::Result locked = blocked.lockOwn();
    EXPECT_FALSE(locked);
    EXPECT_TRUE(locked.reason.contains(tmp.file(QStringLiteral("file"))))
        << locked.reason.toStdString();
    EXPECT_TRUE(locked.reason.contains(QStringLiteral("フォルダではなくファイル")))
        << locked.reason.toStdString();
}

// ---- fingerprint -----------------------------------------------------------------------

struct Change {
    const char* name;
    // Gets copies of both the sheet and the working files, and alters one or the other.
    std::function<void(Sheet&, sheetdoc::WorkingCopies&)> apply;
};

// The live form of the sheet that the fingerprint takes. Fields not set here keep their defaults;
// roleGroupShown has to start as true for the RoleGroupHidden case to be a change.
Sheet sampleSnapshot()
{
    Sheet s;
    s.title = QStringLiteral("職務経歴書");
    s.name = QStringLiteral("山田");
    s.birthDate = QDate(1976, 6, 19);
    s.tabCaptions = {QStringLiteral("資格"), QStringLiteral("所有技能"), QStringLiteral("案件内容"),
                     QStringLiteral("自己アピール"), QStringLiteral("職歴")};
    s.roleLabels[0] = QStringLiteral("調査分析");
    s.roleGroupTitle = QStringLiteral("担当範囲");
    return s;
}

class Fingerprint : public ::testing::TestWithParam<Change> {};

TEST_P(Fingerprint, AnyOneChangeIsSeen)
{
    const Sheet sheet = sampleSnapshot();
    const sheetdoc::WorkingCopies files = sampleFiles();
    // Two samples built separately must agree, so the fingerprint may depend on contents alone and
    // not on addresses or time.
    EXPECT_EQ(sheetFingerprint(sheet, files), sheetFingerprint(sampleSnapshot(), sampleFiles()));
    Sheet changedSheet = sheet;
    // Qt's strings and byte arrays copy on write, so changing these copies leaves sheet and files
    // as they were for the comparison.
    sheetdoc::WorkingCopies changedFiles = files;
    GetParam().apply(changedSheet, changedFiles);
    EXPECT_NE(sheetFingerprint(changedSheet, changedFiles), sheetFingerprint(sheet, files));
}

INSTANTIATE_TEST_SUITE_P(
    Items, Fingerprint,
    ::testing::Values(
        Change{"Name", [](Sheet& s, auto&) { s.name += u' '; }},
        Change{"TextMovedBetweenItems",
               [](Sheet& s, auto&) {
                   // Title and name joined read the same before and after; just the border between
                   // them moves by one character. A fingerprint over the bare joined text would
                   // miss it, so the limits of the items have to count too.
                   s.title = QStringLiteral("職務経歴");
                   s.name = QStringLiteral("書山田");
               }},
        Change{"BirthDate", [](Sheet& s, auto&) { s.birthDate = s.birthDate.addDays(1); }},
        Change{"Sex", [](Sheet& s, auto&) { s.sex = QStringLiteral("女"); }},
        Change{"SectionText", [](Sheet& s, auto&) { s.workHistory = QStringLiteral("x"); }},
        Change{"TabCaption", [](Sheet& s, auto&) { s.tabCaptions[4] = QStringLiteral("経歴"); }},
        Change{"FieldName", [](Sheet& s, auto&) { s.fieldNames[2] = QStringLiteral("環境"); }},
        Change{"RoleLabel", [](Sheet& s, auto&) { s.roleLabels[0] = QStringLiteral("調査"); }},
        Change{"RoleGroupTitle", [](Sheet& s, auto&) { s.roleGroupTitle.clear(); }},
        Change{"RoleGroupHidden", [](Sheet& s, auto&) { s.roleGroupShown = false; }},
        Change{"Encoding",
               [](Sheet& s, auto&) { s.sectionEncodings[1] = text::Encoding::Utf8Bom; }},
        Change{"RecordByte", [](auto&, sheetdoc::WorkingCopies& f) { (*f.recordTable)[0] = '1'; }},
        Change{"Counter", [](auto&, sheetdoc::WorkingCopies& f) { f.counter = QByteArray("2\r\n"); }},
        Change{"RoleLabelsFile",
               [](auto&, sheetdoc::WorkingCopies& f) { f.roleLabels = QByteArray("a\r\n"); }},
        Change{"TableUnreadable", [](auto&, sheetdoc::WorkingCopies& f) { f.recordTable.reset(); }}),
    vitaro::test::CaseName());

} // namespace
