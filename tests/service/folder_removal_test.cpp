/*
 * Exercises Form2's recursive folder removal on real folders in a temporary directory, checking
 * both the returned flag and what is left on disk. A typical test builds a tree with touch, calls
 * ForceRemoveDir and then asks exists about single entries. To provoke a failure partway,
 * FailRemovalOf installs a function in io that makes one chosen removal fail; it stays installed
 * until the guard's destructor puts an empty one in its place.
 */
#include "Form2Fixture.h"
#include "TestSupport.h"
#include "formats/FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vitaro;
using vitaro::test::TempDir;

namespace {

// Makes every removal of a path ending with `name` fail, until the guard goes.
struct FailRemovalOf {
    // The match is on the end of the path, so callers pass a leading slash: "/b" hits temp/b but
    // not temp/ab.
    explicit FailRemovalOf(const QString& name)
    {
        io::setFaultInjector([name](io::Step step, const QString& path) {
            return step == io::Step::Remove && path.endsWith(name);
        });
    }
    ~FailRemovalOf() { io::setFaultInjector({}); }
};

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    test::writeAll(path, "x");
}

// QFileInfo::exists follows links and is false for a dangling one, so the link itself is asked
// about too.
bool exists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

class FolderRemoval : public ::testing::Test {
protected:
    TempDir tmp;
    test::Form2Fixture f;
    QString dir = tmp.file(QStringLiteral("temp"));
};

TEST_F(FolderRemoval, RemovesFilesHiddenFilesAndTheSaveFolder)
{
    for (const char* name : {"set.csv", "count.ini", ".hidden", "save/資格.txt", "save/.x",
                             "save/deeper/y"})
        touch(dir + u'/' + QString::fromUtf8(name));
    EXPECT_TRUE(f.form2.ForceRemoveDir(dir + u'/'));
    EXPECT_FALSE(exists(dir));
}

TEST_F(FolderRemoval, AcceptsANameWithoutTrailingSeparator)
{
    touch(dir + QStringLiteral("/a"));
    EXPECT_TRUE(f.form2.ForceRemoveDir(dir));
    EXPECT_FALSE(exists(dir));
}

TEST_F(FolderRemoval, FirstFailureStopsAllFurtherDeleting)
{
    // The entries go in name order: a is deleted, b fails, and c is not reached any more.
    for (const char* name : {"a", "b", "c"})
        touch(dir + u'/' + QString::fromUtf8(name));
    FailRemovalOf failB(QStringLiteral("/b"));
    EXPECT_FALSE(f.form2.ForceRemoveDir(dir + u'/'));
    EXPECT_FALSE(exists(dir + QStringLiteral("/a")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/b")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/c")));
    EXPECT_TRUE(exists(dir));
}

TEST_F(FolderRemoval, FailureInsideASubFolderKeepsTheFoldersAboveAndLaterEntries)
{
    for (const char* name : {"a/x", "a/y", "b"})
        touch(dir + u'/' + QString::fromUtf8(name));
    // The failure in a/x has to travel up through the recursion: a/y beside it and b one level
    // higher both stay.
    FailRemovalOf failX(QStringLiteral("/a/x"));
    EXPECT_FALSE(f.form2.ForceRemoveDir(dir));
    EXPECT_TRUE(exists(dir + QStringLiteral("/a/x")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/a/y")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/b")));
}

TEST_F(FolderRemoval, MissingFolderYieldsFalse)
{
    // Nothing has created the folder here, so there is nothing to remove, and that counts as
    // failure rather than success.
    EXPECT_FALSE(f.form2.ForceRemoveDir(dir + u'/'));
    EXPECT_FALSE(f.form2.ForceRemoveDir(QString()));
}

TEST_F(FolderRemoval, LinksAreRemovedNeverFollowed)
{
    const QString outside = tmp.file(QStringLiteral("outside"));
    touch(outside + QStringLiteral("/keep.txt"));
    touch(dir + QStringLiteral("/file"));
    QDir().mkpath(dir);
    ASSERT_TRUE(QFile::link(outside, dir + QStringLiteral("/folder-link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), dir + QStringLiteral("/file-link")));
    ASSERT_TRUE(QFile::link(tmp.file(QStringLiteral("nowhere")), dir + QStringLiteral("/dangling")));

    EXPECT_TRUE(f.form2.ForceRemoveDir(dir));
    EXPECT_FALSE(exists(dir));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(FolderRemoval, ATopFolderThatIsALinkIsNotEntered)
{
    const QString outside = tmp.file(QStringLiteral("outside"));
    touch(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(QFile::link(outside, dir));
    // The call must refuse the link at the top, even with a separator after its name, instead of
    // emptying the folder it points to.
    EXPECT_FALSE(f.form2.ForceRemoveDir(dir + u'/'));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

} // namespace
