/*
 * Drives the commands of Form2 that load, overwrite, insert and delete a record, and checks both
 * the files they leave and the editor. SetUp freezes the clock, points the form at a temporary
 * folder, starts the spreadsheet and writes an empty set.csv with a count.ini of 0. A test then
 * replaces those files with setFiles, puts values in the editor with fill, calls a command and
 * reads the bytes back from disk. The record count is held twice, as rows of the table and as the
 * number in the counter, so the failure tests break one file step at a time and expect both files
 * to agree afterwards.
 */
#include "CaseName.h"
#include "Form2Fixture.h"
#include "TestSupport.h"
#include "formats/Clock.h"
#include "formats/FileIo.h"
#include "formats/RecordTable.h"

#include <QDateTime>

#include <functional>

using namespace vitaro;
using namespace Qt::StringLiterals;
using Date = RecordEditor::Date;
using Text = RecordEditor::Text;

namespace {

// The day the frozen clock reports. Clearing the editor sets both dates to today, so the delete
// test can compare with this fixed value.
const QDate kToday(2024, 5, 17);

// Fault injection for one scope.
struct FaultGuard {
    // The injector is global state, not part of a form, so it acts on all file steps made while
    // the guard lives.
    explicit FaultGuard(io::FaultInjector injector) { io::setFaultInjector(std::move(injector)); }
    // Runs also when an ASSERT leaves the scope early, so the fault cannot leak into the next
    // test. It installs an empty injector rather than the previous one, so guards must not be
    // nested.
    ~FaultGuard() { io::setFaultInjector({}); }
};

// A record line as the table holds it: the given start date and summary, the rest fixed.
QByteArray line(const QByteArray& start, const QByteArray& summary)
{
    // Gives fourteen cells: the start date twice (as start and end), the summary, two texts, eight
    // flags of which the first is -1, and the details. Nothing is quoted here, so a summary with a
    // comma or a quote would shift the cells.
    return start + "," + start + "," + summary + ",env,lang,-1,0,0,0,0,0,0,0,details\r\n";
}

// The form, its editor and the two files on disk, shared by all the test classes below. Members
// are built in order, so tmp has to stand before dir.
class RecordOperations : public ::testing::Test {
protected:
    test::TempDir tmp;
    test::Form2Fixture f;
    // Ends in a slash because file names are appended to it directly.
    QString dir = tmp.path() + u'/';

    void SetUp() override
    {
        // The clock override is global too; TearDown takes it away again so that later tests see
        // the real time.
        clock::setNowForTesting([] { return QDateTime(kToday, QTime(9, 30)); });
        f.form2.setAppDir(dir);
        f.form2.CSVselecter_switch(true);
        // The start above opens no table, so a test may still replace both files before its first
        // command.
        setFiles({}, "0\r\n");
    }
    void TearDown() override { clock::setNowForTesting({}); }

    // Writes straight to disk, past the form. The tests call it before their first command, when
    // no table is open that could hold older rows.
    void setFiles(const QByteArray& table, const QByteArray& counter)
    {
        test::writeAll(dir + QStringLiteral("set.csv"), table);
        test::writeAll(dir + QStringLiteral("count.ini"), counter);
    }
    QByteArray table() const { return test::readAll(dir + QStringLiteral("set.csv")); }
    QByteArray counter() const { return test::readAll(dir + QStringLiteral("count.ini")); }
    // Decodes the file afresh at each call, so it shows what was stored and not what the
    // spreadsheet holds in memory.
    records::Table rows() const { return records::decodeTable(table()); }

    // Each call is refused with message, changing nothing.
    static void expectRefused(const std::function<void(int)>& call, const char* message)
    {
        // Callers store one record, which makes 1 the valid position and 0 and 2 its nearest
        // neighbours. ADD_FAILURE does not stop the loop, so both are tried even if the first is
        // wrongly accepted.
        for (int i : {0, 2}) {
            try {
                call(i);
                ADD_FAILURE() << "no error for " << i;
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), message);
            }
        }
    }

    void fill(const QString& summary, const QString& details = QStringLiteral("d"))
    {
        // In the table these values become
        // "2019/04/01/,2020/03/31/,summary,OS,C++,-1,0,0,0,0,0,0,-1,details": dates gain a last
        // separator and checked boxes are written as -1.
        f.editor.dates = {QDate(2019, 4, 1), QDate(2020, 3, 31)};
        f.editor.texts = {summary, QStringLiteral("OS"), QStringLiteral("C++"), details};
        f.editor.boxes = {true, false, false, false, false, false, false, true};
    }
};

// ---- load ----------------------------------------------------------------------------

TEST_F(RecordOperations, LoadShowsEveryFieldAndReadsDatesWithOrWithoutTheLastSeparator)
{
    // The byte order mark must not count as part of the first cell. The start date lacks the last
    // separator and the end date has it. The quoted cells hold a comma, doubled quotes and a line
    // break, so the record spans two lines of the file.
    setFiles(
        "\xEF\xBB\xBF"
        "2019/04/01,2020/03/31/,\"a,b\",\"say \"\"hi\"\"\",日本語,-1,1,,0,-1,0,0,-1,\"x\r\ny\"\r\n",
        "1\r\n");
    EXPECT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 1, true));
    EXPECT_EQ(f.editor.dates[0], QDate(2019, 4, 1));
    EXPECT_EQ(f.editor.dates[1], QDate(2020, 3, 31));
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("a,b"));
    EXPECT_EQ(f.editor.texts[1], QStringLiteral("say \"hi\""));
    EXPECT_EQ(f.editor.texts[2], QStringLiteral("日本語"));
    // Only "-1" is checked: "1" and the empty cell are not.
    EXPECT_EQ(f.editor.boxes,
              (std::array<bool, 8>{true, false, false, false, true, false, false, true}));
    EXPECT_EQ(f.editor.texts[3], QStringLiteral("x\r\ny"));
}

TEST_F(RecordOperations, LoadOutsideTheRecordsReturnsFalseAndTouchesNothing)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    fill(QStringLiteral("mine"));
    const auto before = f.editor.texts;
    // With one record stored, 0 and 2 lie just outside the range and -1 is below it. A caller can
    // tell from the false result that the editor still shows what it did before.
    for (int i : {0, 2, -1}) {
        EXPECT_FALSE(f.form2.csv_set3(QStringLiteral("set"), i, true)) << i;
        EXPECT_EQ(f.editor.texts, before) << i;
    }
}

TEST_F(RecordOperations, FailedLoadKeepsTheFieldsSetSoFarAndTellsNothing)
{
    // Fields are set in the order of the cells: the start date is taken, the second cell fails as
    // a date, and the load stops there. So the summary keeps "mine" although the table holds "s".
    setFiles("2019/04/01/,not a date,s,e,l,0,0,0,0,0,0,0,0,d\r\n", "1\r\n");
    fill(QStringLiteral("mine"));
    f.editor.dates = {QDate(2000, 1, 1), QDate(2000, 1, 2)};
    // True means that the record exists, not that all its fields were read.
    EXPECT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 1, true));
    EXPECT_EQ(f.editor.dates[0], QDate(2019, 4, 1));
    EXPECT_EQ(f.editor.dates[1], QDate(2000, 1, 2));
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("mine"));
}

TEST_F(RecordOperations, LoadOpensTheTableAgainAfterARestart)
{
    setFiles(line("2019/04/01/", "one") + line("2019/05/01/", "two"), "2\r\n");
    ASSERT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 1, true));
    // Stopping quits the application but leaves the form's old references set. The next load must
    // open the table in the new instance instead of using what it opened in the first.
    f.form2.CSVselecter_switch(false);
    f.form2.CSVselecter_switch(true);
    EXPECT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 2, false));
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("two"));
}

// ---- overwrite -----------------------------------------------------------------------

struct TidyCase {
    // Shown as the last part of the test's name, so it has to be unique in its suite and made of
    // letters and digits.
    const char* name;
    // What the editor holds before the overwrite; tidied is what both the editor and the stored
    // cell hold after it.
    QString memo;
    QString tidied;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one RecordOperations already has.
class DetailsTidying : public RecordOperations, public ::testing::WithParamInterface<TidyCase> {};

TEST_P(DetailsTidying, OverwriteDropsEmptyLinesFromTheLastUpToTheSecond)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    fill(QStringLiteral("s"), GetParam().memo);
    f.form2.save_csv(QStringLiteral("set"), 1);
    // The tidied text goes back into the editor as well, so that what is shown and what is stored
    // do not differ.
    EXPECT_EQ(f.editor.texts[3], GetParam().tidied);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0][records::Details], GetParam().tidied);
}

// The first line is exempt: "\r\na\r\n\r\nb" is the lines "", a, "", b and loses just the third.
// "\r\n\r\n" loses all but its first empty line, which leaves an empty text. A line of blanks is
// not empty. A null QString compares equal to an empty one, so QString() fits both.
INSTANTIATE_TEST_SUITE_P(
    Memo, DetailsTidying,
    ::testing::Values(TidyCase{"EmptyLinesBetween", QStringLiteral("a\r\n\r\nb\r\n\r\nc"),
                               QStringLiteral("a\r\nb\r\nc")},
                      TidyCase{"FirstLineEmptyStays", QStringLiteral("\r\na\r\n\r\nb"),
                               QStringLiteral("\r\na\r\nb")},
                      TidyCase{"LineOfBlanksStays", QStringLiteral("a\r\n  \r\nb"),
                               QStringLiteral("a\r\n  \r\nb")},
                      TidyCase{"TrailingLineEnds", QStringLiteral("a\r\n\r\n\r\n"),
                               QStringLiteral("a")},
                      TidyCase{"OnlyLineEnds", QStringLiteral("\r\n\r\n"), QString()},
                      TidyCase{"Empty", QString(), QString()},
                      TidyCase{"NothingToDo", QStringLiteral("x\r\ny"), QStringLiteral("x\r\ny")}),
    vitaro::test::CaseName());

TEST_F(RecordOperations, OverwriteStoresQuotesCommasAndLinesExactly)
{
    setFiles(line("2019/04/01/", "one") + line("2019/05/01/", "two"), "2\r\n");
    fill(QStringLiteral("a, \"b\""), QStringLiteral("x\r\ny"));
    f.form2.save_csv(QStringLiteral("set"), 2);
    // The first record must come through byte for byte. In the second, quotes are put around just
    // the cells that need them, and the quotes inside are doubled. The counter stays at 2, as an
    // overwrite adds no record.
    EXPECT_EQ(
        table(),
        line("2019/04/01/", "one") +
            "2019/04/01/,2020/03/31/,\"a, \"\"b\"\"\",OS,C++,-1,0,0,0,0,0,0,-1,\"x\r\ny\"\r\n");
    EXPECT_EQ(counter(), "2\r\n");
    // Emptied first, so that the values checked below can come from nowhere but the file.
    f.editor = {};
    ASSERT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 2, true));
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("a, \"b\""));
    EXPECT_EQ(f.editor.texts[3], QStringLiteral("x\r\ny"));
}

TEST_F(RecordOperations, StoresEveryCharacterAsTyped)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    // None of these characters needs CSV quoting, but signs like % or @ could be read as a
    // placeholder or a cell format on the way through. The text is checked in the file and again
    // after a load.
    const QString typed = QStringLiteral("約30%短縮 user@example.com [DB] <v2>; a|b");
    fill(typed);
    f.form2.save_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(rows()[0][records::Summary], typed);
    f.editor = {};
    ASSERT_TRUE(f.form2.csv_set3(QStringLiteral("set"), 1, true));
    EXPECT_EQ(f.editor.texts[0], typed);
}

TEST_F(RecordOperations, OverwriteOutsideTheRecordsChangesNothing)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    // The details hold an empty line on purpose. If the overwrite tidied them before it checked
    // the position, a refused call would still change the editor to "a\r\nb".
    fill(QStringLiteral("s"), QStringLiteral("a\r\n\r\nb"));
    expectRefused([&](int i) { f.form2.save_csv(QStringLiteral("set"), i); },
                  "上書きする経歴がありません。");
    EXPECT_EQ(table(), line("2019/04/01/", "one"));
    EXPECT_EQ(f.editor.texts[3], QStringLiteral("a\r\n\r\nb"));
}

TEST_F(RecordOperations, OverwriteOpensTheTableAgainAfterARestart)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    fill(QStringLiteral("new"));
    f.form2.save_csv(QStringLiteral("set"), 1); // nothing was open after the start
    f.form2.CSVselecter_switch(false);
    f.form2.CSVselecter_switch(true);
    // A different summary from the first save, so the check below passes only if the save after
    // the restart reached the file.
    fill(QStringLiteral("newer"));
    f.form2.save_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(rows()[0][records::Summary], QStringLiteral("newer"));
}

TEST_F(RecordOperations, FailedOverwriteIsReportedAndNotSavedByALaterCommand)
{
    setFiles(line("2019/04/01/", "one"), "1\r\n");
    fill(QStringLiteral("lost"));
    {
        // Renaming is the step that puts the new table in place, so the old one is still whole
        // when it fails.
        FaultGuard g([](io::Step s, const QString& p) {
            return s == io::Step::Rename && p.endsWith(QStringLiteral("/set.csv"));
        });
        EXPECT_THROW(f.form2.save_csv(QStringLiteral("set"), 1), std::exception);
    }
    EXPECT_EQ(table(), line("2019/04/01/", "one"));
    // An insert writes the whole table. Had the failed overwrite stayed in the open spreadsheet,
    // this insert would carry "lost" to disk in row 1.
    fill(QStringLiteral("two"));
    f.form2.setinsert_csv(QStringLiteral("set"), 2);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[0][records::Summary], QStringLiteral("one"));
}

// ---- insert and delete ---------------------------------------------------------------

TEST_F(RecordOperations, InsertIntoAnEmptyTable)
{
    fill(QStringLiteral("first"));
    // With no records the one position in range is 1, the count plus one. The exact bytes show
    // that no blank row is left before or after the record.
    f.form2.setinsert_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(table(), "2019/04/01/,2020/03/31/,first,OS,C++,-1,0,0,0,0,0,0,-1,d\r\n");
    EXPECT_EQ(counter(), "1\r\n");
}

struct InsertCase {
    const char* name;
    // Where the caller asks to insert. Values out of range are allowed here, while overwrite and
    // delete refuse them.
    int position;
    QStringList order; // summaries afterwards
};

// Adds the case to the same form and files that the plain tests use.
class InsertPosition : public RecordOperations, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertPosition, NewRecordLandsWithinOneToCountPlusOne)
{
    setFiles(line("2019/04/01/", "a") + line("2019/04/01/", "b"), "2\r\n");
    fill(QStringLiteral("new"));
    f.form2.setinsert_csv(QStringLiteral("set"), GetParam().position);
    QStringList order;
    for (const auto& row : rows())
        order << row[records::Summary];
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(counter(), "3\r\n");
}

// With a and b stored, a record can go to 1, 2 or 3. 0 is raised to 1 and 9 is lowered to 3, and
// the counter becomes 3 in all cases.
INSTANTIATE_TEST_SUITE_P(Positions, InsertPosition,
                         ::testing::Values(InsertCase{"Zero", 0, {u"new"_s, u"a"_s, u"b"_s}},
                                           InsertCase{"First", 1, {u"new"_s, u"a"_s, u"b"_s}},
                                           InsertCase{"Middle", 2, {u"a"_s, u"new"_s, u"b"_s}},
                                           InsertCase{"End", 3, {u"a"_s, u"b"_s, u"new"_s}},
                                           InsertCase{"PastTheEnd", 9, {u"a"_s, u"b"_s, u"new"_s}}),
                         vitaro::test::CaseName());

TEST_F(RecordOperations, CounterKeepsItsFurtherLines)
{
    // The number is on the first line of the counter alone. Rewriting it from 3 to 4 and back must
    // carry the line "x" along unchanged.
    setFiles(line("2019/04/01/", "a") + line("2019/04/01/", "b") + line("2019/04/01/", "c"),
             "3\r\nx\r\n");
    fill(QStringLiteral("new"));
    f.form2.setinsert_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(counter(), "4\r\nx\r\n");
    f.form2.setDelete_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(counter(), "3\r\nx\r\n");
}

TEST_F(RecordOperations, MissingCounterCountsAsZero)
{
    // The table is still the empty one from SetUp, so a count of zero agrees with it. The insert
    // makes the file anew.
    QFile::remove(dir + QStringLiteral("count.ini"));
    fill(QStringLiteral("new"));
    f.form2.setinsert_csv(QStringLiteral("set"), 1);
    EXPECT_EQ(counter(), "1\r\n");
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(RecordOperations, DeleteMovesTheRestUpAndClearsTheEditor)
{
    setFiles(line("2019/04/01/", "a") + line("2019/04/01/", "b") + line("2019/04/01/", "c"),
             "3\r\n");
    fill(QStringLiteral("shown"));
    f.form2.setDelete_csv(QStringLiteral("set"), 2);
    EXPECT_EQ(table(), line("2019/04/01/", "a") + line("2019/04/01/", "c"));
    EXPECT_EQ(counter(), "2\r\n");
    // After a delete the editor goes back to a blank record: today in both dates, no texts and no
    // checked boxes.
    EXPECT_EQ(f.editor.dates, (std::array<QDate, 2>{kToday, kToday}));
    EXPECT_EQ(f.editor.texts, (std::array<QString, 4>{}));
    EXPECT_EQ(f.editor.boxes, (std::array<bool, 8>{}));
}

TEST_F(RecordOperations, DeleteOutsideTheRecordsChangesNothing)
{
    setFiles(line("2019/04/01/", "a"), "1\r\n");
    fill(QStringLiteral("shown"));
    // A refused delete leaves the editor alone too, whereas a successful one clears it.
    expectRefused([&](int i) { f.form2.setDelete_csv(QStringLiteral("set"), i); },
                  "削除する経歴がありません。");
    EXPECT_EQ(table(), line("2019/04/01/", "a"));
    EXPECT_EQ(counter(), "1\r\n");
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("shown"));
}

TEST_F(RecordOperations, UnreadableCounterStopsBeforeAnyChange)
{
    // A counter that is present but holds no number is an error, unlike a missing one, which
    // counts as zero. It has to be read before the table is written, or the table would change
    // without a count to match.
    setFiles(line("2019/04/01/", "a"), "one\r\n");
    fill(QStringLiteral("new"));
    EXPECT_THROW(f.form2.setinsert_csv(QStringLiteral("set"), 1), std::exception);
    EXPECT_THROW(f.form2.setDelete_csv(QStringLiteral("set"), 1), std::exception);
    EXPECT_EQ(table(), line("2019/04/01/", "a"));
    EXPECT_EQ(counter(), "one\r\n");
}

// ---- failures part way: the table and the counter stay in agreement ------------------

struct FailureCase {
    const char* name;
    // Chooses the command that is made to fail; both are called for position 1.
    bool insert;          // else delete
    const char* fileName; // the file whose replacement fails
    io::Step step;
};

// One case is one step of one file failing during an insert or a delete.
class FailurePoint : public RecordOperations, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePoint, LeavesBothFilesAsTheyWereAndTheNextChangeWorks)
{
    const QByteArray before = line("2019/04/01/", "a") + line("2019/04/01/", "b");
    setFiles(before, "2\r\n");
    fill(QStringLiteral("new"));
    const FailureCase c = GetParam();
    {
        // A step can name the file itself or its temporary, which lies beside it and starts with a
        // dot, such as "/.set.csv…"; both are matched. The lambda holds c by reference, so the
        // guard's block has to end before c does.
        FaultGuard g([&](io::Step s, const QString& p) {
            const QString name = QString::fromLatin1(c.fileName);
            return s == c.step && (p.endsWith(u'/' + name) || p.contains(u"/."_s + name));
        });
        if (c.insert)
            EXPECT_THROW(f.form2.setinsert_csv(QStringLiteral("set"), 1), std::exception);
        else
            EXPECT_THROW(f.form2.setDelete_csv(QStringLiteral("set"), 1), std::exception);
    }
    // Whichever file is replaced first, a failure at the other must bring the first back to its
    // old bytes.
    EXPECT_EQ(table(), before);
    EXPECT_EQ(counter(), "2\r\n");
    EXPECT_EQ(f.editor.texts[0], QStringLiteral("new")); // not cleared by a failed delete

    // The record spreadsheet holds what the files hold: the next change starts from there.
    f.form2.setinsert_csv(QStringLiteral("set"), 3);
    // Exactly three rows prove that the open table was restored as well. A failed insert left in
    // memory would give four rows now, and a failed delete would give two.
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[0][records::Summary], QStringLiteral("a"));
    EXPECT_EQ(rows()[2][records::Summary], QStringLiteral("new"));
    EXPECT_EQ(counter(), "3\r\n");
}

// The cases cover steps before the rename (Create, Write, Sync), when the target is still
// untouched, and the rename itself.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailurePoint,
    ::testing::Values(FailureCase{"InsertTableRename", true, "set.csv", io::Step::Rename},
                      FailureCase{"InsertTableWrite", true, "set.csv", io::Step::Write},
                      FailureCase{"InsertCounterRename", true, "count.ini", io::Step::Rename},
                      FailureCase{"InsertCounterCreate", true, "count.ini", io::Step::Create},
                      FailureCase{"DeleteTableRename", false, "set.csv", io::Step::Rename},
                      FailureCase{"DeleteCounterRename", false, "count.ini", io::Step::Rename},
                      FailureCase{"DeleteCounterSync", false, "count.ini", io::Step::Sync}),
    vitaro::test::CaseName());

TEST_F(RecordOperations, InsertWithoutARunningSpreadsheetChangesNothing)
{
    setFiles(line("2019/04/01/", "a"), "1\r\n");
    // SetUp has started the fixture's own form, so a second one is built on a store that was not
    // started. It shares the fixture's editor, which fill supplies. Declared before form2, the
    // store also outlives it.
    RecordStore neverStarted;
    TForm2 form2(neverStarted, f.editor);
    form2.setAppDir(dir);
    fill(QStringLiteral("new"));
    EXPECT_THROW(form2.setinsert_csv(QStringLiteral("set"), 1), xl::Error);
    EXPECT_EQ(table(), line("2019/04/01/", "a"));
    EXPECT_EQ(counter(), "1\r\n");
}

} // namespace
