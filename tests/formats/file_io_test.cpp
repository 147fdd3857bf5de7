/*
 * Tests the file operations against real temporary folders: atomic writes, folder making, copying,
 * reading and removal. A write goes to a temporary file beside its target and is renamed over it,
 * so a failure at a step must leave the old content whole and no extra file behind. FaultGuard
 * makes a chosen step fail, or just records the steps, for as long as it lives. PrivateFiles and
 * ScratchFiles change how files are written, within their scope and on their own thread.
 */
#include "CaseName.h"
#include "FaultGuard.h"
#include "TestSupport.h"
#include "formats/FileIo.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

namespace vitaro::io {
namespace {

using namespace Qt::StringLiterals;
using test::FaultGuard;
using test::listing;
using test::TempDir;

// Covers a target that doesn't exist, one with content, and one that is to become empty.
TEST(FileIo, WriteFileAtomicCreatesAndReplaces)
{
    TempDir dir;
    const QString path = dir.file(u"doc.vtr"_s);
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    EXPECT_EQ(test::readAll(path), QByteArray("old"));
    ASSERT_TRUE(writeFileAtomic(path, "new, longer"));
    EXPECT_EQ(test::readAll(path), QByteArray("new, longer"));
    // Empty content is a valid write: the target stays and shrinks to zero bytes.
    ASSERT_TRUE(writeFileAtomic(path, QByteArray()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // Three writes leave one file, so none of them left its temporary file behind.
    EXPECT_EQ(listing(dir.path()), QStringList{u"doc.vtr"_s});
}

// Returns the permission bits. The mask 07777 removes the file type, so a regular file with
// st_mode 0100600 gives 0600. The struct starts zeroed, so a failed stat yields 0 after the
// failure has been recorded.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// Inside a PrivateFiles scope files are 0600 and the folders made 0700, whatever the umask
// lets through; outside it, and on other threads, files are made as before.
TEST(FileIo, PrivateFilesAreTheOwnersAlone)
{
    TempDir dir;
    // With a umask of 0 the modes seen are the ones the code asks for, not ones narrowed by the
    // environment. The umask belongs to the whole process, so it has to be put back before the
    // test ends.
    const mode_t umaskBefore = ::umask(0);
    {
        PrivateFiles scope;
        EXPECT_TRUE(makeFolder(dir.file(u"a/b/c"_s)));
        EXPECT_TRUE(writeFileAtomic(dir.file(u"a/b/c/private.txt"_s), "x"));
        // Written while the scope is still open, so its 0644 shows that the setting belongs to the
        // thread and not to the process.
        std::thread other([&dir] { EXPECT_TRUE(writeFileAtomic(dir.file(u"other.txt"_s), "x")); });
        other.join();
        // A folder that already exists with mode 0755 must be narrowed to 0700 by makeFolder, not
        // merely accepted.
        QDir().mkpath(dir.file(u"open"_s));
        ::chmod(QFile::encodeName(dir.file(u"open"_s)).constData(), 0755);
        EXPECT_TRUE(makeFolder(dir.file(u"open"_s)));
    }
    // The scope has closed by now, so the file and the folder must get the ordinary modes again.
    EXPECT_TRUE(writeFileAtomic(dir.file(u"plain.txt"_s), "x"));
    EXPECT_TRUE(makeFolder(dir.file(u"plain"_s)));
    ::umask(umaskBefore);

    EXPECT_EQ(modeOf(dir.file(u"a"_s)), 0700u);
    EXPECT_EQ(modeOf(dir.file(u"a/b"_s)), 0700u);
    EXPECT_EQ(modeOf(dir.file(u"a/b/c"_s)), 0700u);
    EXPECT_EQ(modeOf(dir.file(u"a/b/c/private.txt"_s)), 0600u);
    EXPECT_EQ(modeOf(dir.file(u"open"_s)), 0700u);
    EXPECT_EQ(modeOf(dir.file(u"other.txt"_s)), 0644u);
    EXPECT_EQ(modeOf(dir.file(u"plain.txt"_s)), 0644u);
    EXPECT_EQ(modeOf(dir.file(u"plain"_s)), 0777u);
}

// Inside a ScratchFiles scope a write still goes through a temporary file renamed over its
// target, but is never flushed to disk (the seam sees no sync step); outside it, and on other
// threads, every write is.
TEST(FileIo, ScratchFilesAreNotFlushed)
{
    TempDir dir;
    QStringList synced;
    QStringList created;
    {
        // Here the guard is a recorder: it returns false for each step, so nothing fails, and it
        // notes the file names of the steps it sees.
        FaultGuard guard([&](Step step, const QString& path) {
            (step == Step::Sync ? synced : created) << QFileInfo(path).fileName();
            return false;
        });
        {
            // The scopes are nested to show that closing the inner one does not end the outer:
            // scratch.csv is written after the inner has gone and must still not be flushed.
            const ScratchFiles outer;
            {
                const ScratchFiles inner;
                EXPECT_TRUE(writeFileAtomic(dir.file(u"inner.csv"_s), "a"));
            }
            EXPECT_TRUE(writeFileAtomic(dir.file(u"scratch.csv"_s), "b"));
            // The two-stage open and commit must follow the scope in the same way as
            // writeFileAtomic.
            AtomicFile file(dir.file(u"scratch.xlsx"_s));
            ASSERT_TRUE(file.open());
            EXPECT_TRUE(file.commit());
            std::thread other([&dir] { EXPECT_TRUE(writeFileAtomic(dir.file(u"other.csv"_s), "c")); });
            // Joined before the next write, so the recorder's lists are never changed by two
            // threads at once.
            other.join();
        }
        EXPECT_TRUE(writeFileAtomic(dir.file(u"kept.csv"_s), "d"));
    }
    // Two syncs are expected, first other.csv from the second thread and then kept.csv after the
    // scopes. The step sees the temporary file, whose name is a dot, the target's name and a
    // suffix, so just the start is compared.
    EXPECT_EQ(synced.size(), 2) << synced.join(u' ').toStdString();
    EXPECT_TRUE(synced.value(0).startsWith(u".other.csv"_s)) << synced.join(u' ').toStdString();
    EXPECT_TRUE(synced.value(1).startsWith(u".kept.csv"_s)) << synced.join(u' ').toStdString();
    EXPECT_EQ(test::readAll(dir.file(u"inner.csv"_s)), QByteArray("a"));
    EXPECT_EQ(test::readAll(dir.file(u"scratch.csv"_s)), QByteArray("b"));
    EXPECT_EQ(listing(dir.path()), (QStringList{u"inner.csv"_s, u"kept.csv"_s, u"other.csv"_s,
                                                u"scratch.csv"_s, u"scratch.xlsx"_s}));
}

TEST(FileIo, MakeFolderSaysWhyItCannot)
{
    TempDir dir;
    test::writeAll(dir.file(u"file"_s), "x");
    // The parent "file" is a plain file, so the reason must say that and not merely that the
    // folder could not be made.
    const Result inside = makeFolder(dir.file(u"file/sub"_s));
    EXPECT_FALSE(inside);
    EXPECT_TRUE(inside.reason.contains(u"フォルダではなくファイル"_s))
        << inside.reason.toStdString();
    const Result itself = makeFolder(dir.file(u"file"_s));
    EXPECT_FALSE(itself);
    EXPECT_TRUE(itself.reason.contains(dir.file(u"file"_s))) << itself.reason.toStdString();
    // A folder that is already there counts as success.
    EXPECT_TRUE(makeFolder(dir.path()));
}

struct FaultCase {
    const char* name;
    Step step;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FileIoFault : public ::testing::TestWithParam<FaultCase> {};

// Runs the write once for each step that can fail; the outcome must be the same at all four.
TEST_P(FileIoFault, FailedStepLeavesTheOldFileWhole)
{
    TempDir dir;
    const QString path = dir.file(u"経歴書.vtr"_s);
    const QByteArray old("old content\r\n");
    test::writeAll(path, old);
    // Declared outside the block so that the result outlives the guard and the checks run without
    // the fault.
    Result r;
    {
        FaultGuard guard(
            [failing = GetParam().step](Step step, const QString&) { return step == failing; });
        // 3 << 20 is 3,145,728 bytes against the old 13, so even a partly written target would be
        // easy to tell from the old content.
        r = writeFileAtomic(path, QByteArray(3 << 20, 'n'));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(path)) << r.reason.toStdString();
    EXPECT_EQ(test::readAll(path), old);
    // The failed write must also remove its temporary file, even at the rename, when that file is
    // already complete.
    EXPECT_EQ(listing(dir.path()), QStringList{u"経歴書.vtr"_s});
}

INSTANTIATE_TEST_SUITE_P(Steps, FileIoFault,
                         ::testing::Values(FaultCase{"Create", Step::Create},
                                           FaultCase{"Write", Step::Write},
                                           FaultCase{"Sync", Step::Sync},
                                           FaultCase{"Rename", Step::Rename}),
                         test::CaseName());

// Three places where no file can be: under a missing folder, under a plain file, and where a
// folder already stands. Each reason has to give the target as the caller wrote it.
TEST(FileIo, FailsWithAReasonWhereNoFileCanBe)
{
    TempDir dir;
    test::writeAll(dir.file(u"plain"_s), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
    const QStringList targets{dir.file(u"missing/a.txt"_s), dir.file(u"plain/a.txt"_s),
                              dir.file(u"folder"_s)};
    for (const QString& target : targets) {
        const Result r = writeFileAtomic(target, "x");
        EXPECT_FALSE(r.ok) << target.toStdString();
        EXPECT_TRUE(r.reason.contains(target)) << r.reason.toStdString();
    }
    EXPECT_EQ(test::readAll(dir.file(u"plain"_s)), QByteArray("x"));
    EXPECT_TRUE(QFileInfo(dir.file(u"folder"_s)).isDir());
    // The third target's parent is writable, so a temporary file could be made there; it must be
    // gone again.
    EXPECT_EQ(listing(dir.path()), (QStringList{u"folder"_s, u"plain"_s}));
}

TEST(FileIo, LongestNameStillWrites)
{
    TempDir dir;
    // 253 bytes of UTF-8: nearly as long as a file name can be.
    const QString name = QString(84, QChar(u'経')) + u'x';
    // 経 takes 3 bytes, so 84 × 3 + 1 = 253. Common file systems allow 255 bytes, which leaves no
    // room for the dot and suffix of a temporary name, so the write can't simply add them to the
    // full name.
    ASSERT_EQ(QFile::encodeName(name).size(), 253);
    const QString path = dir.file(name);
    const Result r = writeFileAtomic(path, "x");
    EXPECT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(test::readAll(path), QByteArray("x"));
}

TEST(FileIo, AtomicFileCommit)
{
    TempDir dir;
    const QString target = dir.file(u"book.xlsx"_s);
    test::writeAll(target, "old");
    AtomicFile file(target);
    ASSERT_TRUE(file.open());
    // The temporary file must lie in the target's own folder, because a rename can't replace a
    // file across file systems.
    EXPECT_EQ(QFileInfo(file.tempPath()).absolutePath(), dir.path());
    EXPECT_EQ(test::readAll(target), QByteArray("old"));
    // The content is written through the path and not through the object, as a library that writes
    // to a file name would do it.
    test::writeAll(file.tempPath(), "new");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(test::readAll(target), QByteArray("new"));
    EXPECT_EQ(listing(dir.path()), QStringList{u"book.xlsx"_s});
}

// Covers the ways a write can end without success: dropped before commit, refused at the rename,
// and never opened. The old target must survive the first two, and no temporary file may stay.
TEST(FileIo, AtomicFileAbandonedLeavesNothing)
{
    TempDir dir;
    const QString target = dir.file(u"book.xlsx"_s);
    test::writeAll(target, "old");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        // The object goes out of scope without a commit, so its destructor has to remove this
        // half-written file.
        test::writeAll(file.tempPath(), "half");
    }
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.open()); // a second open drops the first temporary file
        test::writeAll(file.tempPath(), "new");
        FaultGuard guard([](Step step, const QString&) { return step == Step::Rename; });
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(test::readAll(target), QByteArray("old"));
    EXPECT_EQ(listing(dir.path()), QStringList{u"book.xlsx"_s});
    // Committing without open reports failure; it must not replace the target.
    AtomicFile unopened(target);
    EXPECT_FALSE(unopened.commit());
}

TEST(FileIo, RemoveFileRemovesALinkNotItsTarget)
{
    TempDir dir;
    const QString target = dir.file(u"target.txt"_s);
    const QString link = dir.file(u"link.txt"_s);
    test::writeAll(target, "keep");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(removeFile(link));
    // isSymLink looks at the link itself, so it shows the link is gone whatever became of its
    // target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::readAll(target), QByteArray("keep"));
    // Removing something that is no longer there is a failure, not a silent success.
    EXPECT_FALSE(removeFile(link));
    {
        FaultGuard guard([](Step step, const QString&) { return step == Step::Remove; });
        EXPECT_FALSE(removeFile(target));
    }
    EXPECT_TRUE(QFileInfo::exists(target));
}

// The order matters: "a" is refused while "b" is in it and can be removed once "b" is gone.
TEST(FileIo, RemoveEmptyDirOnly)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"a/b"_s));
    EXPECT_FALSE(removeEmptyDir(dir.file(u"a"_s)));
    EXPECT_TRUE(removeEmptyDir(dir.file(u"a/b"_s)));
    EXPECT_TRUE(removeEmptyDir(dir.file(u"a"_s)));
}

TEST(FileIo, CopyAndRead)
{
    TempDir dir;
    test::writeAll(dir.file(u"set.csv"_s), "a,b\r\n");
    // copyFile is given an existing destination folder, just as writes need one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"save"_s));
    ASSERT_TRUE(copyFile(dir.file(u"set.csv"_s), dir.file(u"save/set.csv"_s)));
    EXPECT_EQ(readFile(dir.file(u"save/set.csv"_s)), QByteArray("a,b\r\n"));

    EXPECT_FALSE(copyFile(dir.file(u"none.csv"_s), dir.file(u"save/none.csv"_s)));
    const auto none = readFile(dir.file(u"none.csv"_s));
    EXPECT_FALSE(none.has_value());
    // The reason has to name the file, as the caller passes it on to the user.
    EXPECT_TRUE(none.reason.contains(u"none.csv"_s));
    // A folder can't be read as a file and must give a failure, not empty content.
    EXPECT_FALSE(readFile(dir.file(u"save"_s)).has_value());
}

} // namespace
} // namespace vitaro::io
