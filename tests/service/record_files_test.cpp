/*
 * Checks how the record table set.csv and its counter count.ini are located, read, updated and
 * reset together. Tests put real files, or a folder where a file should be, into a temporary
 * directory and call the functions with that directory's path. The counter can be read under
 * several policies, which differ in whether a missing, unreadable or malformed file gives zero or
 * an error. The reset tests make one of the two writes fail and check that the counter still
 * agrees with the table.
 */
#include "TestSupport.h"
#include "formats/Error.h"
#include "formats/FileIo.h"
#include "sheet/RecordFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vitaro::recordfiles {
namespace {

using namespace Qt::StringLiterals;
using test::readAll;
using test::writeAll;

class RecordFilesTest : public ::testing::Test {
protected:
    // The separator at the end is needed, because the expected paths are this text with the file
    // name put directly after it.
    QString appDir() const { return dir_.path() + u'/'; }
    QString counter() const { return counterPath(appDir()); }
    QString table() const { return tablePath(appDir()); }

    test::TempDir dir_;
};

TEST_F(RecordFilesTest, PathsAndTableNameAreTheDocumentsEntries)
{
    EXPECT_EQ(table(), appDir() + u"set.csv"_s);
    EXPECT_EQ(counter(), appDir() + u"count.ini"_s);
    // The table's name is given without its extension, unlike the path.
    EXPECT_EQ(tableName() + u".csv"_s, u"set.csv"_s);
}

// The counter file as each case leaves it; nullopt in a column: that read throws (or, for
// countIfValid, gives nullopt).
struct CounterCase {
    // Columns two and three differ only for a file that exists but cannot be read, which is why
    // the Unreadable case is there.
    std::string name;
    std::function<void(const QString& path)> make;
    std::optional<int> orZero;
    std::optional<int> missingAsZero;
    std::optional<int> orThrow;
};

class CounterReads : public RecordFilesTest, public ::testing::WithParamInterface<CounterCase> {};

// Turns an Error into nullopt so that a throwing read can be compared like a value, and insists
// that the error carries a message. Exceptions of other types pass through and fail the test.
std::optional<int> thrown(const std::function<int()>& read)
{
    try {
        return read();
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
        return std::nullopt;
    }
}

TEST_P(CounterReads, EachPolicyAsItsCallersNeedIt)
{
    const CounterCase& c = GetParam();
    c.make(counter());
    const QString dir = appDir();
    EXPECT_EQ(thrown([&] { return countOrZero(dir); }), c.orZero);
    EXPECT_EQ(thrown([&] { return counterOrZero(dir).count; }), c.orZero);
    EXPECT_EQ(thrown([&] { return countMissingAsZero(dir); }), c.missingAsZero);
    EXPECT_EQ(thrown([&] { return countOrThrow(dir); }), c.orThrow);
    // countIfValid shares the strictest column: it accepts exactly what countOrThrow accepts, but
    // answers nullopt where that one throws.
    EXPECT_EQ(countIfValid(dir), c.orThrow);
}

const auto kMissing = [](const QString&) {};
// A folder at the counter's path exists but cannot be read as a file, which sets it apart from a
// missing one.
const auto kFolder = [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); };
auto bytes(QByteArray content)
{
    return [content](const QString& path) { writeAll(path, content); };
}

// Zero stands in only for a file that is missing or cannot be read. A file that can be read but
// has no number on its first line, even an empty one, is an error under every policy. A negative
// number is passed on as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterReads,
    ::testing::Values(CounterCase{"Missing", kMissing, 0, 0, std::nullopt},
                      CounterCase{"Unreadable", kFolder, 0, std::nullopt, std::nullopt},
                      CounterCase{"Number", bytes("3\r\nkept\r\n"), 3, 3, 3},
                      CounterCase{"Negative", bytes("-2\r\n"), -2, -2, -2},
                      CounterCase{"NoNumber", bytes("x\r\n"), std::nullopt, std::nullopt,
                                  std::nullopt},
                      CounterCase{"Empty", bytes(""), std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& row) { return row.param.name; });

TEST_F(RecordFilesTest, AnUpdateKeepsFurtherLines)
{
    EXPECT_EQ(counterOrZero(appDir()).lines, QStringList{u"0"_s}); // no file yet
    writeAll(counter(), "3\r\nkept\r\n");
    // The lines are read along with the count because writeCount needs them: it replaces the first
    // and writes the others back, so "3, kept" becomes "4, kept".
    const Counter before = counterOrZero(appDir());
    EXPECT_EQ(before.lines, (QStringList{u"3"_s, u"kept"_s}));
    writeCount(appDir(), before.lines, before.count + 1);
    EXPECT_EQ(readAll(counter()), QByteArray("4\r\nkept\r\n"));
}

TEST_F(RecordFilesTest, ACounterThatCannotBeWrittenThrows)
{
    ASSERT_TRUE(QDir().mkpath(counter()));
    EXPECT_THROW(writeCount(appDir(), {}, 1), Error);
}

// The reset for a new sheet: the counter always counts what the table holds afterwards.
struct ResetCase {
    std::string name;
    bool tableFails;    // the table cannot be replaced
    bool counterFolder; // the counter's path is a folder
    // tableEmptied tells whether the emptying write succeeded, not how the table ends up: in
    // CounterFails it is true although the old rows are back.
    ResetResult result;
    QByteArray table;   // afterwards
    QByteArray counter; // afterwards; empty for the folder
};

class Reset : public RecordFilesTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Reset, LeavesTheTwoFilesAgreeing)
{
    const ResetCase& c = GetParam();
    // Two rows, matching the 2 in the counter, so the files agree before the reset.
    const QByteArray oldTable("a,b\r\nc,d\r\n");
    writeAll(table(), oldTable);
    if (c.counterFolder)
        ASSERT_TRUE(QDir().mkpath(counter()));
    else
        writeAll(counter(), "2\r\nkept\r\n");
    if (c.tableFails) {
        // Only the rename onto the table's own path fails, so the counter can still be written.
        io::setFaultInjector([t = table()](io::Step step, const QString& path) {
            return step == io::Step::Rename && path == t;
        });
    }
    const ResetResult result = resetToEmpty(appDir());
    // Cleared before the checks, so that a failing check cannot leave the fault behind for later
    // tests.
    io::setFaultInjector({});
    EXPECT_EQ(result.tableEmptied, c.result.tableEmptied);
    EXPECT_EQ(result.counterWritten, c.result.counterWritten);
    EXPECT_EQ(readAll(table()), c.table);
    if (!c.counterFolder) {
        EXPECT_EQ(readAll(counter()), c.counter);
    }
}

// In TableKept the counter is written anew from the two rows that stayed, and its further line
// "kept" is dropped, as it is after a successful reset.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reset,
    ::testing::Values(ResetCase{"Emptied", false, false, {true, true}, QByteArray(), "0\r\n"},
                      // The old records stay and are counted.
                      ResetCase{"TableKept", true, false, {false, true}, "a,b\r\nc,d\r\n", "2\r\n"},
                      // The counter cannot follow: the table is put back.
                      ResetCase{"CounterFails", false, true, {true, false}, "a,b\r\nc,d\r\n", {}}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace vitaro::recordfiles
