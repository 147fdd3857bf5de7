/*
 * Tests pack and packTo against a real folder whose contents and file times are known. SaveFolder
 * builds that folder and records what it wrote; the tests then compare the record with the archive
 * as seen by three readers: the raw header parser, Python's zipfile and the program's own unpack.
 * Further tests cover clamped times, repeatable output, empty and missing folders, and a write
 * that fails before the old document is replaced.
 */
#include "formats/Document.h"

#include "formats/Error.h"

#include "DocumentTestSupport.h"
#include "FaultGuard.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vitaro::document {
namespace {

using namespace Qt::StringLiterals;
using test::TempDir;

// Bit 11 of a ZIP entry's flags, which declares its name to be UTF-8.
constexpr quint16 kUtf8Flag = 0x0800;
constexpr quint16 kDeflate = 8;

// A save folder with the eleven entries, a file in a sub-folder, a hidden file and two
// symbolic links (to a file and to a folder), each file with a known last-write time.
class SaveFolder {
public:
    // The running index gives each file its own time, so times swapped between entries would be
    // noticed. The links are made without put() and so stay out of names(): tests comparing
    // against names() thereby expect pack() to leave them out, along with folders as entries of
    // their own.
    SaveFolder()
    {
        int i = 0;
        for (QStringView name : kEntryNames)
            put(name.toString(), name.toUtf8() + "\r\n", i++);
        QDir(dir_.path()).mkpath(u"sub/深い"_s);
        put(u"sub/深い/メモ.txt"_s, "deep", i++);
        put(u".hidden"_s, "h", i++);
        put(u"empty.txt"_s, QByteArray(), i++);
        QFile::link(dir_.file(u"count.ini"_s), dir_.file(u"link.txt"_s));
        QFile::link(dir_.file(u"sub"_s), dir_.file(u"linked-folder"_s));
    }

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.file(name); }

    // Entry names pack() must give, sorted as it sorts them.
    QStringList names() const
    {
        QStringList out = contents_.keys();
        out.sort();
        return out;
    }
    const QMap<QString, QByteArray>& contents() const { return contents_; }
    QDateTime time(const QString& name) const { return times_.value(name); }

    // ReadWrite opens the file without truncating it, so the contents survive. The time is
    // recorded last; a failed ASSERT returns before that and leaves the old expectation in place.
    void setTime(const QString& name, const QDateTime& t)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
        times_[name] = t;
    }

private:
    // The bytes must be written before the time is set, since writing would move the modification
    // time again. Index 0 gives 05:06:07 and index 1 gives 06:06:08, so both odd and even seconds
    // occur.
    void put(const QString& name, const QByteArray& bytes, int i)
    {
        test::writeAll(file(name), bytes);
        contents_[name] = bytes;
        // Odd seconds too: the archive keeps even ones.
        setTime(name, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)).addSecs(i * 3601));
    }

    TempDir dir_;
    // Both maps are keyed by the path relative to the folder, with "/" between parts, which is
    // also the form of the entry names.
    QMap<QString, QByteArray> contents_;
    QMap<QString, QDateTime> times_;
};

QDateTime evenSeconds(const QDateTime& t)
{
    const QTime time = t.time();
    // Clearing the lowest bit rounds down to the two-second step of DOS times: 7 becomes 6, and 8
    // stays 8.
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second() & ~1));
}

TEST(Pack, EveryEntryDeflatedWithUtf8NamesAndFileTimes)
{
    SaveFolder folder;
    const QByteArray zip = pack(folder.path());
    const auto entries = test::rawEntries(zip);
    // An ASSERT, because the loop uses the same index for names(), which must not run past its
    // end.
    ASSERT_EQ(entries.size(), size_t(folder.names().size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const test::RawEntry& e = entries[i];
        const QString name = folder.names()[qsizetype(i)];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(e.name, name.toUtf8());
        EXPECT_EQ(e.localName, name.toUtf8());
        EXPECT_EQ(e.method, kDeflate);
        EXPECT_EQ(e.localMethod, kDeflate);
        EXPECT_TRUE(e.flags & kUtf8Flag);
        EXPECT_TRUE(e.localFlags & kUtf8Flag);
        EXPECT_EQ(test::fromDos(e.dosDate, e.dosTime), evenSeconds(folder.time(name)));
        // A ZIP entry stores its time twice; having checked the central copy against the file, it
        // is enough to compare the local one with it.
        EXPECT_EQ(e.localDosDate, e.dosDate);
        EXPECT_EQ(e.localDosTime, e.dosTime);
    }
}

// What Python's zipfile reads from an archive.
QJsonObject readWithPython(const QByteArray& zip)
{
    TempDir dir;
    const QString path = dir.file(u"doc.vtr"_s);
    test::writeAll(path, zip);
    QByteArray out;
    QByteArray err;
    const int rc = test::run(test::python3(),
                             {test::testDataDir() + u"/formats/read_zip.py"_s, path}, &out, &err);
    // ASSERT cannot be used in a function that returns a value, so a failed run is recorded and
    // output that is not JSON yields an empty object.
    EXPECT_EQ(rc, 0) << err.toStdString();
    return QJsonDocument::fromJson(out).object();
}

TEST(Pack, ReadByPythonZipfile)
{
    SaveFolder folder;
    const QJsonObject read = readWithPython(pack(folder.path()));
    EXPECT_TRUE(read[u"bad"_s].isNull());
    const QJsonArray entries = read[u"entries"_s].toArray();
    ASSERT_EQ(entries.size(), folder.names().size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries[i].toObject();
        const QString name = folder.names()[i];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(e[u"name"_s].toString(), name);
        EXPECT_EQ(e[u"compress_type"_s].toInt(), kDeflate);
        EXPECT_TRUE(e[u"flag_bits"_s].toInt() & kUtf8Flag);
        // The script hands the contents over as hex digits, which lets arbitrary bytes travel
        // inside JSON.
        EXPECT_EQ(QByteArray::fromHex(e[u"data"_s].toString().toLatin1()),
                  folder.contents().value(name));
        const QJsonArray t = e[u"date_time"_s].toArray();
        const QDateTime when(QDate(t[0].toInt(), t[1].toInt(), t[2].toInt()),
                             QTime(t[3].toInt(), t[4].toInt(), t[5].toInt()));
        EXPECT_EQ(when, evenSeconds(folder.time(name)));
    }
}

// The DOS year is seven bits counted from 1980, so it ends at 1980 + 127 = 2107, and the last
// storable second is 29 * 2 = 58. Times before or after that range must land on its nearest end.
TEST(Pack, TimesOutsideTheDosRangeAreClamped)
{
    SaveFolder folder;
    folder.setTime(u"count.ini"_s, QDateTime(QDate(1975, 5, 5), QTime(12, 0)));
    folder.setTime(u"set.csv"_s, QDateTime(QDate(2120, 1, 1), QTime(0, 0)));
    const auto entries = test::rawEntries(pack(folder.path()));
    for (const test::RawEntry& e : entries) {
        const QDateTime stored = test::fromDos(e.dosDate, e.dosTime);
        if (e.name == "count.ini") {
            EXPECT_EQ(stored, QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
        } else if (e.name == "set.csv") {
            EXPECT_EQ(stored, QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)));
        }
    }
}

TEST(Pack, SameFolderSameBytes)
{
    SaveFolder folder;
    // Two runs over an unchanged folder must agree byte for byte, so nothing like the moment of
    // packing may enter the archive.
    EXPECT_EQ(pack(folder.path()), pack(folder.path()));
}

TEST(Pack, RoundTripThroughUnpack)
{
    SaveFolder folder;
    TempDir out;
    // The archive goes to a second temporary folder, which keeps it out of the folder being
    // packed.
    const QString zip = out.file(u"doc.vtr"_s);
    packTo(folder.path(), zip);
    const UnpackReport report = unpack(zip, out.file(u"temp"_s));
    // Compares order as well as names: unpack must report the files in the sorted order of
    // names().
    EXPECT_EQ(report.written, folder.names());
    EXPECT_TRUE(report.skipped.isEmpty());
    for (const QString& name : folder.names())
        EXPECT_EQ(test::readAll(out.file(u"temp/"_s + name)), folder.contents().value(name));
}

TEST(Pack, EmptyFolderGivesAnEmptyArchive)
{
    TempDir dir;
    const QByteArray zip = pack(dir.path());
    EXPECT_TRUE(test::rawEntries(zip).empty());
    EXPECT_TRUE(readWithPython(zip)[u"entries"_s].toArray().isEmpty());
    // The archive is written into the very folder it packs, and the empty report below shows that
    // it does not contain itself.
    packTo(dir.path(), dir.file(u"empty.vtr"_s));
    const UnpackReport report = unpack(dir.file(u"empty.vtr"_s), dir.file(u"temp"_s));
    EXPECT_TRUE(report.written.isEmpty());
    EXPECT_TRUE(report.skipped.isEmpty());
}

TEST(Pack, MissingFolderIsAnError)
{
    TempDir dir;
    EXPECT_THROW(pack(dir.file(u"save"_s)), Error);
    test::writeAll(dir.file(u"file"_s), "x");
    // A path that exists but is a plain file must be refused just like a missing one.
    EXPECT_THROW(pack(dir.file(u"file"_s)), Error);
}

TEST(Pack, FailedWriteLeavesTheOldDocument)
{
    SaveFolder folder;
    TempDir out;
    const QString zip = out.file(u"doc.vtr"_s);
    test::writeAll(zip, "old document");
    {
        // The guard's scope ends before the last check, so the error expected there comes from the
        // missing folder "no" and not from the injected fault.
        test::FaultGuard guard(
            [](io::Step step, const QString&) { return step == io::Step::Rename; });
        EXPECT_THROW(packTo(folder.path(), zip), Error);
    }
    EXPECT_EQ(test::readAll(zip), QByteArray("old document"));
    // The folder holds just the old document, so the failed write has left no temporary file
    // behind, hidden ones included.
    EXPECT_EQ(test::listing(out.path()), QStringList{u"doc.vtr"_s});
    EXPECT_THROW(packTo(folder.path(), out.file(u"no/doc.vtr"_s)), Error);
}

} // namespace
} // namespace vitaro::document
