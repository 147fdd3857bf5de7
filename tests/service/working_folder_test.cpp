/*
 * Checks how a running program gets a working folder that no other copy is using. Acquiring tries
 * the program's folder first, or goes straight to the per-user folder for an installed program,
 * and claims "temp" or a numbered sibling through a lock file beside it. The returned object holds
 * that claim until it is released or destroyed. When no place is writable a path still comes back,
 * but without a lock, so callers have to ask isLocked().
 */
#include "TestSupport.h"
#include "service/WorkingFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

using namespace vitaro;
using vitaro::test::TempDir;

namespace {

class WorkingFolderTest : public ::testing::Test {
protected:
    TempDir tmp;
    // Both paths are built from the temporary folder, so tmp must be declared first. SetUp creates
    // the program folder but not the user one, which leaves its creation to the fallback.
    QString program = tmp.file(QStringLiteral("program"));
    QString user = tmp.file(QStringLiteral("user"));
    void SetUp() override { QDir().mkpath(program); }

    std::unique_ptr<WorkingFolder> acquire(const WorkingFolder::WritableCheck& check = {})
    {
        return WorkingFolder::acquire(program, user, check);
    }
};

TEST_F(WorkingFolderTest, ProgramFolderWhenWritableWithTheLockBesideIt)
{
    auto folder = acquire();
    EXPECT_EQ(folder->path(), program + QStringLiteral("/temp/"));
    EXPECT_TRUE(folder->isLocked());
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("/temp.lock")));
    folder->release();
    EXPECT_FALSE(folder->isLocked());
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/temp.lock")));
}

TEST_F(WorkingFolderTest, FurtherCopiesTakeFoldersOfTheirOwn)
{
    // All three objects stay alive, so their locks push each later call to the next number. Once
    // the first is reset, the lowest free name is taken again, although the second and third are
    // still held.
    auto first = acquire();
    auto second = acquire();
    auto third = acquire();
    EXPECT_EQ(second->path(), program + QStringLiteral("/temp-2/"));
    EXPECT_EQ(third->path(), program + QStringLiteral("/temp-3/"));
    first.reset();
    auto again = acquire();
    EXPECT_EQ(again->path(), program + QStringLiteral("/temp/"));
}

TEST_F(WorkingFolderTest, LockOfADeadProcessIsTakenOver)
{
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // The number is read while the process is known to have started, because QProcess reports 0
    // after it has ended.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The lock names a process, an application and a host. The host is this machine, so the
    // process number can be checked here and found dead.
    test::writeAll(program + QStringLiteral("/temp.lock"),
                   QByteArray::number(deadPid) + '\n' +
                       QCoreApplication::applicationName().toUtf8() + '\n' +
                       QSysInfo::machineHostName().toUtf8() + '\n');
    auto folder = acquire();
    EXPECT_EQ(folder->path(), program + QStringLiteral("/temp/"));
    EXPECT_TRUE(folder->isLocked());
}

TEST_F(WorkingFolderTest, ProgramFolderThatIsAFileFallsBackToUserData)
{
    // With a plain file in its place, no subfolder can be created under the program path.
    QDir(program).removeRecursively();
    test::writeAll(program, "not a folder");
    auto folder = acquire();
    EXPECT_EQ(folder->path(), user + QStringLiteral("/temp/"));
    EXPECT_TRUE(folder->isLocked());
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/temp.lock")));
}

TEST_F(WorkingFolderTest, UnwritableProgramFolderFallsBackToUserData)
{
    // The check is handed the base folder itself, not the "temp" path below it, or the comparison
    // with program would never refuse. It also creates the folder it accepts.
    auto folder = acquire([this](const QString& dir) { return dir != program && QDir().mkpath(dir); });
    EXPECT_EQ(folder->path(), user + QStringLiteral("/temp/"));
    EXPECT_TRUE(folder->isLocked());
}

TEST_F(WorkingFolderTest, NowhereWritableKeepsTheProgramFolderUnlocked)
{
    auto folder = acquire([](const QString&) { return false; });
    EXPECT_EQ(folder->path(), program + QStringLiteral("/temp/"));
    EXPECT_FALSE(folder->isLocked());
}

// A program in a "bin" folder is an installed one: however writable that folder is, its
// working folder is the per-user one, and nothing is made beside the program.
TEST_F(WorkingFolderTest, InstalledProgramTakesTheUserFolder)
{
    // Only a last path component of exactly "bin" counts, after a trailing slash or dot is cleaned
    // away. A "bin" higher up, as in bin/program, does not.
    const struct {
        const char* folder;
        bool installed;
    } cases[] = {
        {"prefix/bin", true},     {"prefix/bin/", true}, {"prefix/bin/.", true},
        {"prefix/sbin", false},   {"prefix/binaries", false}, {"bin/program", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TempDir dir;
        const QString programDir = dir.file(QString::fromUtf8(c.folder));
        const QString userDir = dir.file(QStringLiteral("user"));
        QDir().mkpath(programDir);
        auto folder = WorkingFolder::acquire(programDir, userDir);
        const QString base = c.installed ? userDir : QDir::cleanPath(programDir);
        EXPECT_EQ(folder->path(), base + QStringLiteral("/temp/"));
        EXPECT_TRUE(folder->isLocked());
        // For an installed program the folder must stay empty; otherwise the working folder and
        // its lock appear here.
        const QStringList beside = QDir(programDir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        EXPECT_EQ(beside.isEmpty(), c.installed) << beside.join(u' ').toStdString();
    }
}

TEST_F(WorkingFolderTest, InstalledProgramWithNowhereWritableKeepsTheUserFolderUnlocked)
{
    const QString bin = tmp.file(QStringLiteral("prefix/bin"));
    QDir().mkpath(bin);
    // The unlocked fallback differs from that of a portable program: the path stays with the user
    // folder, never beside the program.
    auto folder = WorkingFolder::acquire(bin, user, [](const QString&) { return false; });
    EXPECT_EQ(folder->path(), user + QStringLiteral("/temp/"));
    EXPECT_FALSE(folder->isLocked());
}

} // namespace
