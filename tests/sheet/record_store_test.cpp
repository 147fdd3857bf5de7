// The record store without a window: every record command on the table and counter of a
// working folder, refusals, failures part way, and the table it keeps open.

#include "CaseName.h"
#include "FaultGuard.h"
#include "TestSupport.h"
#include "formats/Error.h"
#include "formats/RecordTable.h"
#include "sheet/RecordStore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;
using namespace Qt::StringLiterals;

namespace {

// One role is set so that the stored rows carry a mix of set and unset flags.
Record record(const QString& summary, const QString& details = QStringLiteral("詳細"))
{
    Record r;
    r.startDate = QStringLiteral("2019/04/01/");
    r.endDate = QStringLiteral("2020/03/31/");
    r.summary = summary;
    r.environment = QStringLiteral("Linux");
    r.language = QStringLiteral("C++");
    r.roles[5] = true;
    r.details = details;
    return r;
}

class RecordStoreTest : public ::testing::Test {
protected:
    TempDir tmp;
    // The trailing slash is needed because file names are simply appended to this path. The store
    // takes dir in its initialiser, so the order tmp, dir, store must be kept.
    QString dir = tmp.path() + u'/';
    RecordStore store{dir};

    void SetUp() override
    {
        // The application is started before the files exist, which works because the table is read
        // when a command first needs it.
        store.start();
        seed({QStringLiteral("a"), QStringLiteral("b")});
    }
    // Writes both files directly, behind the store's back, and keeps them consistent: two
    // summaries give two rows and a counter of "2" with a CR LF ending. Tests also use it to play
    // an outside writer.
    void seed(const QStringList& summaries)
    {
        records::Table table;
        for (const QString& s : summaries)
            table << record(s).toRow();
        writeAll(dir + QStringLiteral("set.csv"), records::encodeTable(table));
        writeAll(dir + QStringLiteral("count.ini"),
                 QByteArray::number(summaries.size()) + "\r\n");
    }
    QStringList summaries() const
    {
        // The list comes through the store, whereas counter() below reads the file itself, so a
        // test compares what the store reports with what is on disk.
        QStringList out;
        for (const Record& r : store.all())
            out << r.summary;
        return out;
    }
    QByteArray counter() const { return readAll(dir + QStringLiteral("count.ini")); }
};

struct CommandCase {
    const char* name;
    std::function<void(RecordStore&)> command;
    QStringList after;
};

// GoogleTest finds this overload when it prints a parameter and shows the case name instead of raw
// bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class RecordCommands : public RecordStoreTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RecordCommands, ChangeTheTableAndCounterTogether)
{
    // Each case starts from the seeded records a and b. The expected counter is derived from the
    // expected list, so a command that updated just one of the two files would fail.
    GetParam().command(store);
    EXPECT_EQ(summaries(), GetParam().after);
    EXPECT_EQ(counter(), QByteArray::number(GetParam().after.size()) + "\r\n");
}

// Positions count from 1, and an insert puts the new record before the one at that position.
// Position 99 is clamped to 3, one past the two records, which appends.
INSTANTIATE_TEST_SUITE_P(
    Commands, RecordCommands,
    ::testing::Values(
        CommandCase{"OverwriteFirst", [](RecordStore& s) { s.overwrite(1, record(u"x"_s)); },
                    {u"x"_s, u"b"_s}},
        CommandCase{"InsertTop", [](RecordStore& s) { s.insert(1, record(u"x"_s)); },
                    {u"x"_s, u"a"_s, u"b"_s}},
        CommandCase{"InsertMiddle", [](RecordStore& s) { s.insert(2, record(u"x"_s)); },
                    {u"a"_s, u"x"_s, u"b"_s}},
        CommandCase{"AppendPastTheEndIsClamped",
                    [](RecordStore& s) { s.insert(99, record(u"x"_s)); },
                    {u"a"_s, u"b"_s, u"x"_s}},
        CommandCase{"RemoveFirst", [](RecordStore& s) { s.remove(1); }, {u"b"_s}},
        CommandCase{"RemoveLast", [](RecordStore& s) { s.remove(2); }, {u"a"_s}}),
    CaseName());

TEST_F(RecordStoreTest, RefusesNumbersOutsideTheRecordsAndChangesNothing)
{
    const QByteArray table = readAll(dir + QStringLiteral("set.csv"));
    // With two records, 3 is the first number past the end. Insert accepts it as an append, but
    // overwrite and remove need an existing record.
    for (int i : {0, 3, -1}) {
        EXPECT_THROW(store.overwrite(i, record(QStringLiteral("x"))), Error) << i;
        EXPECT_THROW(store.remove(i), Error) << i;
    }
    EXPECT_EQ(readAll(dir + QStringLiteral("set.csv")), table);
    EXPECT_EQ(counter(), "2\r\n");
}

TEST_F(RecordStoreTest, ReadsTheTableAgainWhenItsFileChangedOutside)
{
    // This first read makes the store load the table, so the read after the next seed shows
    // whether it notices the replaced file.
    EXPECT_EQ(store.read(2).summary, QStringLiteral("b"));
    // Another writer (an undo, an opened document) replaces the files.
    seed({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")});
    EXPECT_EQ(store.read(2).summary, QStringLiteral("q"));
    // The append at 4 is right only if the store counts the three new records and not the two it
    // had loaded before.
    store.insert(4, record(QStringLiteral("s")));
    EXPECT_EQ(summaries(), (QStringList{u"p"_s, u"q"_s, u"r"_s, u"s"_s}));
    // However often the table is read again, the record spreadsheet holds it once.
    for (int k = 0; k < 5; ++k) {
        seed({QStringLiteral("x%1").arg(k)});
        EXPECT_EQ(store.read(1).summary, QStringLiteral("x%1").arg(k));
    }
    // Each reread has to close the workbook it replaces, or the count would grow with every pass
    // of the loop.
    EXPECT_EQ(store.application()->workbooks().count(), 1);
}

// Every character a user can type is stored and read back as it is, also in a new store that
// reads the table file afresh.
TEST_F(RecordStoreTest, KeepsEveryCharacterAsGiven)
{
    // The text mixes quotes, separators, wildcards and a formula-like ending that a CSV file or a
    // spreadsheet could alter.
    const QString typed = QStringLiteral("約30%短縮 user@example.com [DB] <v2>; a|b `!$^*{}\\ \"q\", =1+1");
    store.overwrite(1, record(typed, typed));
    // A leading = or @ must stay text: a spreadsheet that evaluated the cell would return a result
    // in place of what was typed.
    store.insert(3, record(QStringLiteral("=SUM(A1:A2)"), QStringLiteral("@x")));
    EXPECT_EQ(store.read(1).summary, typed);
    EXPECT_EQ(store.read(1).details, typed);
    // A second store on the same folder has nothing loaded, so its answers come from the file.
    RecordStore fresh(dir);
    fresh.start();
    EXPECT_EQ(fresh.read(1).summary, typed);
    EXPECT_EQ(fresh.read(3).summary, QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(fresh.read(3).details, QStringLiteral("@x"));
}

TEST_F(RecordStoreTest, AFailedWriteLeavesBothFilesAndTheNextCommandWorks)
{
    const QByteArray table = readAll(dir + QStringLiteral("set.csv"));
    for (const char* name : {"set.csv", "count.ini"}) {
        {
            // The guard fails the rename of one chosen file. Whichever of the two it is, both must
            // keep their old content, so a change to one cannot stand when the other fails. The
            // inner block ends the fault before the files are compared and the next command runs.
            FaultGuard g([name](io::Step step, const QString& path) {
                return step == io::Step::Rename && path.contains(QString::fromLatin1(name));
            });
            EXPECT_THROW(store.insert(1, record(QStringLiteral("x"))), std::exception) << name;
            EXPECT_THROW(store.remove(1), std::exception) << name;
        }
        EXPECT_EQ(readAll(dir + QStringLiteral("set.csv")), table) << name;
        EXPECT_EQ(counter(), "2\r\n") << name;
    }
    // This also checks the table held in memory: a leftover x or a missing a from the failed
    // commands would show up in the list.
    store.insert(3, record(QStringLiteral("c")));
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

TEST_F(RecordStoreTest, AnOutputNeedsTheTable)
{
    QFile::remove(dir + QStringLiteral("set.csv"));
    // A missing table is an error for all(), while forEachRecord treats it as zero records and
    // never calls the visitor.
    EXPECT_THROW(store.all(), Error);
    int visited = 0;
    store.forEachRecord([&visited](Record&&) { ++visited; }); // a sheet without records
    EXPECT_EQ(visited, 0);
}

} // namespace
