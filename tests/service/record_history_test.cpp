/*
 * Checks undo and redo of record commands at two levels. FileDelta must rebuild one version of a
 * file from another byte for byte while storing little more than what changed. RecordHistory
 * receives the files' states and the editor's views before and after a command, and its undo and
 * redo write the files back and return the matching view. It does not write a new step itself, so
 * the tests put the new state on disk after add, because undo first checks that the files are as
 * the last step left them.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "formats/Error.h"
#include "formats/FileIo.h"
#include "service/FileDelta.h"
#include "sheet/RecordFiles.h"
#include "service/RecordHistory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vitaro {
namespace {

using namespace Qt::StringLiterals;
using test::readAll;
using test::writeAll;

// ---- deltas ----------------------------------------------------------------------------

// A record row of the table as the record commands write it; a multi-line details text is
// quoted and spans several lines of the file.
QByteArray row(int n, const QByteArray& details = "d")
{
    // Rows differ only in the number and the details, so neighbouring rows share long stretches at
    // both ends, which is what a delta has to cope with.
    return "2019/04/01/,2020/03/31/,r" + QByteArray::number(n) + ",OS,C++,-1,0,0,0,0,0,0,0," +
           details + "\r\n";
}

QByteArray rows(std::initializer_list<int> numbers)
{
    QByteArray out;
    for (int n : numbers)
        out += row(n);
    return out;
}

struct DeltaCase {
    std::string name;
    QByteArray from;
    QByteArray to;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of its tables.
void PrintTo(const DeltaCase& c, std::ostream* os)
{
    *os << c.name;
}

class Delta : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(Delta, RebuildsEitherVersionFromTheOther)
{
    const DeltaCase& c = GetParam();
    // A step needs both directions, one delta for undo and one for redo, so each case is run both
    // ways.
    EXPECT_EQ(FileDelta::between(c.from, c.to).applyTo(c.from), c.to);
    EXPECT_EQ(FileDelta::between(c.to, c.from).applyTo(c.to), c.from);
}

// The quoted details hold line breaks and an empty line, so this one record covers four lines of
// the file.
const QByteArray kMultiLine = "2019/04/01/,2020/03/31/,m,OS,C++,0,0,0,0,0,0,0,0,\"one\r\ntwo\r\n"
                              "\r\nthree\"\r\n";

// The later cases aim at the borders of the common start and end. From "x" to "x, x" the single
// old line matches both at the start and at the end, and must not be used twice. In "a, b" to "a,
// bc" the change begins inside a last line that has no line end. The long cases have a common end
// of thousands of bytes after a change at the very start.
INSTANTIATE_TEST_SUITE_P(
    RecordCommands, Delta,
    ::testing::Values(
        DeltaCase{"Unchanged", rows({1, 2, 3}), rows({1, 2, 3})},
        DeltaCase{"FirstRecordIntoAnEmptyTable", "", rows({1})},
        DeltaCase{"OverwriteInTheMiddle", rows({1, 2, 3}), row(1) + row(2, "new") + row(3)},
        DeltaCase{"InsertAtTheTop", rows({1, 2, 3}), rows({9, 1, 2, 3})},
        DeltaCase{"AppendAtTheEnd", rows({1, 2, 3}), rows({1, 2, 3, 9})},
        DeltaCase{"DeleteTheOnlyRecord", rows({1}), ""},
        DeltaCase{"MoveDown", rows({1, 2, 3, 4, 5, 6}), rows({1, 3, 4, 5, 2, 6})},
        DeltaCase{"MoveUp", rows({1, 2, 3, 4, 5, 6}), rows({1, 5, 2, 3, 4, 6})},
        DeltaCase{"MoveOfARecordOfSeveralLines", row(1) + kMultiLine + row(2) + row(3),
                  row(1) + row(2) + row(3) + kMultiLine},
        DeltaCase{"RecordsThatAreAlike", rows({1, 1, 2, 1, 1}), rows({1, 2, 1, 1, 1})},
        DeltaCase{"NoLineEndAtTheEnd", "a\r\nb\r\nc", "a\r\nc\r\nb"},
        DeltaCase{"EmptyLinesOnly", "\n\n\n", "\n\n"},
        DeltaCase{"LastLineWithoutEndGrows", "a\nb", "a\nbc\n"},
        DeltaCase{"OneRepeatsTheOther", "x\n", "x\nx\n"},
        DeltaCase{"SameEndInsideALine", "ab\ncd\n", "xb\ncd\n"},
        DeltaCase{"SameStartInsideALine", "ab\ncd\n", "ax\ncd\n"},
        DeltaCase{"LongSameEndAfterAChange", "a\n" + QByteArray(9000, 'z'),
                  "b\n" + QByteArray(9000, 'z')},
        DeltaCase{"LongSameEndAcrossLines", "a\n" + rows({1, 2, 3, 4, 5, 6, 7, 8}).repeated(40),
                  "b\r\n" + rows({1, 2, 3, 4, 5, 6, 7, 8}).repeated(40)}),
    test::CaseName());

// Every edit a run of record commands could make, and many at once, over lines that repeat:
// both ways give back the exact bytes.
TEST(DeltaGenerated, RandomEditsRoundTrip)
{
    // The fixed seed makes a failing round repeatable; the round's number is printed with the
    // failure.
    std::mt19937 random(20241217);
    // "cc" has no line end and runs into whatever follows it, and one entry spans two lines, so
    // entries and lines of the file do not always match.
    const QList<QByteArray> pool{"a\r\n", "b\r\n", "\r\n", "\"x\r\ny\"\r\n", "cc", "a\n"};
    // Both bounds are included: pick(12) gives 0 to 12, and an index into a list therefore needs
    // its size minus one.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    for (int round = 0; round < 500; ++round) {
        QList<QByteArray> lines;
        for (std::size_t k = pick(12); k > 0; --k)
            lines << pool[qsizetype(pick(std::size_t(pool.size() - 1)))];
        QList<QByteArray> edited = lines;
        for (std::size_t k = pick(3); k > 0; --k) {
            // May be one past the last entry, which is right for an insertion at the end. Removing
            // and moving have to rule it out, and that check also keeps size minus one from
            // wrapping round on an empty list.
            const auto at = qsizetype(pick(std::size_t(edited.size())));
            switch (pick(2)) {
            case 0:
                edited.insert(at, pool[qsizetype(pick(std::size_t(pool.size() - 1)))]);
                break;
            case 1:
                if (at < edited.size())
                    edited.removeAt(at);
                break;
            default:
                if (at < edited.size())
                    edited.move(at, qsizetype(pick(std::size_t(edited.size() - 1))));
            }
        }
        const QByteArray from = lines.join();
        const QByteArray to = edited.join();
        ASSERT_EQ(FileDelta::between(from, to).applyTo(from), to) << round;
        ASSERT_EQ(FileDelta::between(to, from).applyTo(to), from) << round;
    }
}

// A table of 10,000 records is about 1 MB; a step of any record command on it keeps about one
// record, not the table.
TEST(DeltaSize, OneRecordWhateverTheSizeOfTheTable)
{
    QByteArray table;
    for (int n = 1; n <= 10000; ++n)
        table += row(n, QByteArray(60, 'x'));
    // Row 1 takes 113 bytes here and the whole table about 1.16 million, so the limit below is 625
    // bytes for a delta.
    const qsizetype oneRecord = row(1, QByteArray(60, 'x')).size();
    ASSERT_GT(table.size(), 1000000);

    const qsizetype lastStart = table.size() - oneRecord;
    // A moved record is the hard case: everything between its old and new place shifts, so
    // comparing only the common start and end would store nearly the whole table.
    const QByteArray movedToTheEnd = table.mid(oneRecord) + table.first(oneRecord);
    const QByteArray movedToTheTop = table.mid(lastStart) + table.first(lastStart);
    QByteArray overwritten = table;
    overwritten.replace(5000 * oneRecord, oneRecord, row(0, QByteArray(60, 'y')));
    for (const QByteArray& changed : {movedToTheEnd, movedToTheTop, overwritten, QByteArray(table).insert(0, row(0))}) {
        for (const FileDelta& delta :
             {FileDelta::between(table, changed), FileDelta::between(changed, table)})
            EXPECT_LT(delta.storedBytes(), oneRecord + 512);
    }
}

// ---- history ---------------------------------------------------------------------------

class History : public ::testing::Test {
protected:
    QString appDir() const { return dir_.path() + u'/'; }
    void write(const RecordFilesState& state) const
    {
        writeAll(recordfiles::tablePath(appDir()), state.table);
        writeAll(recordfiles::counterPath(appDir()), state.counter);
    }
    // value() expects that both files could be read, so this is only for use after write.
    RecordFilesState onDisk() const { return readRecordFiles(appDir()).value(); }

    // The state of a table of n records, and a view that names it.
    static RecordFilesState records(int n)
    {
        RecordFilesState state;
        for (int k = 1; k <= n; ++k)
            state.table += row(k);
        state.counter = QByteArray::number(n) + "\r\n";
        return state;
    }
    static RecordView viewOf(int n)
    {
        // Views of neighbouring numbers differ in text, position and role 2, so a view from the
        // wrong step cannot pass as the right one. The details contain a line break and non-ASCII
        // text, which must come back unchanged.
        RecordView view;
        view.summary = u"r%1"_s.arg(n);
        view.current = n;
        view.number = QString::number(n);
        view.details = u"一\r\n二"_s;
        view.roles[2] = n % 2 == 1;
        return view;
    }
    // One step from n to n + 1 records, written to the files as a command would.
    void step(int n)
    {
        // The history is given both whole states, while the files still hold the old one until the
        // next line.
        history.add(records(n), viewOf(n), records(n + 1), viewOf(n + 1));
        write(records(n + 1));
    }

    test::TempDir dir_;
    RecordHistory history;
};

TEST_F(History, UndoAndRedoPutTheFilesAndTheEditorBack)
{
    write(records(2));
    step(2);
    step(3);
    ASSERT_EQ(history.undoCount(), 2);

    // Undoing the step from 3 to 4 returns the view from before that step, and redo returns the
    // one from after it.
    EXPECT_EQ(history.undo(appDir()), viewOf(3));
    EXPECT_EQ(onDisk(), records(3));
    EXPECT_EQ(history.undo(appDir()), viewOf(2));
    EXPECT_EQ(onDisk(), records(2));
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_EQ(history.redoCount(), 2);
    // With no step left, undo throws instead of returning an empty view; redo does the same below.
    EXPECT_THROW(history.undo(appDir()), Error);

    EXPECT_EQ(history.redo(appDir()), viewOf(3));
    EXPECT_EQ(onDisk(), records(3));
    // A new step forgets what was undone.
    history.add(records(3), viewOf(3), records(1), viewOf(1));
    // One step was still waiting to be redone. It led on from a state that the new step has
    // replaced, so it must be gone.
    write(records(1));
    EXPECT_EQ(history.redoCount(), 0);
    EXPECT_THROW(history.redo(appDir()), Error);
    EXPECT_EQ(history.undo(appDir()), viewOf(3));
    EXPECT_EQ(onDisk(), records(3));
}

TEST_F(History, KeepsTheLastFiftyStepsAndDropsTheOldest)
{
    write(records(0));
    // Runs one time more than the depth, 51 steps for a depth of 50. The step from 0 to 1 records
    // falls out, so undoing all the others ends at one record, not at none.
    for (int n = 0; n <= RecordHistory::kDepth; ++n)
        step(n);
    ASSERT_EQ(history.undoCount(), RecordHistory::kDepth);
    for (int k = 0; k < RecordHistory::kDepth; ++k)
        history.undo(appDir());
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_EQ(onDisk(), records(1)); // the first step is gone
    EXPECT_EQ(history.redoCount(), RecordHistory::kDepth);
}

TEST_F(History, FilesChangedBehindItsBackEndTheHistory)
{
    write(records(1));
    step(1);
    step(2);
    // The table no longer matches what the last step left. A delta applied to other bytes would
    // give a broken file, so undo must throw, drop all steps and leave the foreign content as it
    // is.
    writeAll(recordfiles::tablePath(appDir()), records(3).table + "x\r\n");
    EXPECT_THROW(history.undo(appDir()), Error);
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_EQ(readAll(recordfiles::tablePath(appDir())), records(3).table + "x\r\n");

    // The counter is checked as well.
    step(4);
    // The step before left 5 in the counter, so 4 is a change from outside, although the table is
    // as expected.
    writeAll(recordfiles::counterPath(appDir()), "4\r\n");
    EXPECT_THROW(history.undo(appDir()), Error);
    EXPECT_EQ(history.undoCount(), 0);
}

TEST_F(History, AFailedWriteLeavesTheFilesAndTheStep)
{
    write(records(1));
    step(1);
    {
        // The counter, written second, fails: the table written before it is put back.
        const QString counter = recordfiles::counterPath(appDir());
        // Only the rename onto the counter's path fails, so the table has already been replaced
        // when the error comes.
        io::setFaultInjector([counter](io::Step s, const QString& path) {
            return s == io::Step::Rename && path == counter;
        });
        EXPECT_THROW(history.undo(appDir()), Error);
        io::setFaultInjector({});
    }
    EXPECT_EQ(onDisk(), records(2));
    // Unlike a change from outside, a failed write keeps the step, and the same undo succeeds once
    // the fault is gone.
    EXPECT_EQ(history.undoCount(), 1);
    EXPECT_EQ(history.undo(appDir()), viewOf(1));
    EXPECT_EQ(onDisk(), records(1));
}

TEST_F(History, MemoryBudgetDropsTheOldestButKeepsTheLastStep)
{
    // Each step replaces a whole large record: its two deltas hold it twice.
    const qsizetype big = RecordHistory::kByteBudget / 5;
    const auto state = [big](char c) {
        return RecordFilesState{QByteArray(big, c) + "\r\n", "1\r\n"};
    };
    write(state('a'));
    const char versions[] = "abcdef";
    // Five steps lead from a to f. Only the last two, d to e and e to f, are kept, so two undos
    // end at d.
    for (int k = 0; k + 1 < 6; ++k) {
        history.add(state(versions[k]), {}, state(versions[k + 1]), {});
        write(state(versions[k + 1]));
        EXPECT_LE(history.storedBytes(), RecordHistory::kByteBudget);
    }
    EXPECT_EQ(history.undoCount(), 2);
    history.undo(appDir());
    history.undo(appDir());
    EXPECT_EQ(onDisk(), state('d'));

    // This step alone is larger than the budget. The steps undone before are forgotten, but the
    // newest one stays, so the last command can still be undone.
    const RecordFilesState huge{QByteArray(RecordHistory::kByteBudget, 'h'), "1\r\n"};
    history.add(state('d'), {}, huge, {});
    write(huge);
    EXPECT_EQ(history.undoCount(), 1);
    history.undo(appDir());
    EXPECT_EQ(onDisk(), state('d'));
}

} // namespace
} // namespace vitaro
