/*
 * Drives the editor form through its buttons, number boxes, keys and model calls, and checks that
 * the record list agrees with the stored table and with count_i. The fixture reads the list's rows
 * and current row as plain text and numbers, so one helper can compare list, table and count_i
 * together. Two table-driven suites start from a known set of records, run a case's lambda and
 * make that comparison. One covers commands the list must follow, the other moves started in the
 * list itself, which must also be undoable. Single tests cover the period text, click and Enter,
 * and the header's size.
 */
#include "record_fixture.h"

#include "editor/CommandActions.h"
#include "editor/RecordListModel.h"
#include "editor/RecordListPanel.h"
#include "editor/RecordListView.h"
#include "editor/RecordUndo.h"
#include "service/RecordHistory.h"
#include "sheet/Record.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMimeData>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace vitaro;
using namespace Qt::StringLiterals;
using test::RecordTest;

namespace {

// The dates every record gets from RecordTest::fill.
const QString kPeriod = u"2019/04/01～2020/03/31"_s;

// The public using-declarations let the case lambdas, which are not members, reach the fixture's
// helpers through the RecordListTest they are handed.
class RecordListTest : public RecordTest {
public:
    using RecordTest::fill;
    using RecordTest::type;
    using test::EditorTest::dialogs;
    using test::EditorTest::tmp;
    using test::EditorTest::form;

    RecordListView* view() const { return form().findChild<RecordListView*>(u"RecordList"_s); }
    RecordListModel* model() const { return form().RecordList->model(); }

    // Every row as the list shows it: "No.|期間|概要".
    QStringList shownRows() const
    {
        // Pending events run first, so that an update of the list that waits for the event loop is
        // in before the rows are read.
        QCoreApplication::processEvents();
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model()->columnCount(); ++c)
                cells << model()->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The rows the list must show for these summaries, all with the filled-in period.
    static QStringList rowsOf(const QStringList& summaries)
    {
        QStringList out;
        // Rows count from 0 but the number column from 1: for the summary a alone the result is
        // "1|2019/04/01～2020/03/31|a".
        for (int k = 0; k < summaries.size(); ++k)
            out << QString::number(k + 1) + u'|' + kPeriod + u'|' + summaries[k];
        return out;
    }
    // Counts from 0, and gives -1 when there is no current index or when its row is not selected
    // as a whole. A cursor left on an unselected row therefore counts as no current row.
    int currentRow() const
    {
        QCoreApplication::processEvents();
        const QModelIndex current = view()->currentIndex();
        return current.isValid() && view()->selectionModel()->isRowSelected(current.row())
                   ? current.row()
                   : -1;
    }
    // The list shows the record table as it is in its file, and the record shown is its
    // current row.
    void expectListShows(const QStringList& summaries)
    {
        // The parameter hides the method of the same name, hence this->.
        EXPECT_EQ(this->summaries(), summaries);
        EXPECT_EQ(shownRows(), rowsOf(summaries));
        // count_i counts from 1 and is 0 for no record, so subtracting 1 gives the row, or the -1
        // that currentRow returns for none.
        EXPECT_EQ(currentRow(), form().count_i - 1);
    }
    void undo() const { form().commands().trigger(Command::Undo); }
    void redo() const { form().commands().trigger(Command::Redo); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // Events are run and the focus set before the key, so that the list is up to date and has
        // the focus when the key arrives.
        QCoreApplication::processEvents();
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key(k), modifiers);
    }
    void selectRow(int row) const
    {
        QCoreApplication::processEvents();
        // Moves the list's own cursor, without going through the number box.
        view()->setCurrentIndex(model()->index(row, 0));
    }
};

// ---- the list follows the records ------------------------------------------------------

struct FollowCase {
    const char* name;
    std::function<void(RecordListTest&, TForm1&)> act; // after a, b, c with record 2 shown
    QStringList summaries;
    // The expected count_i, counted from 1.
    int current;
};

class Follows : public RecordListTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follows, RowsAndCurrentRowAfterEachCommand)
{
    const FollowCase& c = GetParam();
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, u"2"_s);
    expectListShows({u"a"_s, u"b"_s, u"c"_s});
    // expectListShows only compares the row with count_i, so this pins the start down to record 2;
    // if it is not shown, the case's expectations mean nothing and the test stops.
    ASSERT_EQ(currentRow(), 1);

    c.act(*this, form());
    expectListShows(c.summaries);
    // Needed beside expectListShows, which would also pass if list and count_i agreed on the wrong
    // record.
    EXPECT_EQ(form().count_i, c.current);
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
}

const FollowCase kFollowCases[] = {
    {"Insert",
     [](RecordListTest& t, TForm1& f) {
         t.fill(u"x"_s);
         // The new record goes in after the one shown: with record 2 current, x becomes record 3.
         f.Button1->click();
     },
     {u"a"_s, u"b"_s, u"x"_s, u"c"_s},
     3},
    {"InsertFirst",
     [](RecordListTest& t, TForm1& f) {
         t.fill(u"x"_s);
         f.Button15->click();
     },
     {u"x"_s, u"a"_s, u"b"_s, u"c"_s},
     1},
    {"MoveToWithTheButton",
     [](RecordListTest&, TForm1& f) {
         // The target is the place the record has afterwards: b goes from 2 to 3, which leaves a,
         // c, b.
         RecordListTest::type(f.ComboBox3, u"3"_s);
         f.Button16->click();
     },
     {u"a"_s, u"c"_s, u"b"_s},
     3},
    {"Overwrite",
     [](RecordListTest& t, TForm1& f) {
         t.fill(u"y"_s);
         f.Button10->click();
     },
     {u"a"_s, u"y"_s, u"c"_s},
     2},
    {"Delete", [](RecordListTest&, TForm1& f) { f.Button13->click(); }, {u"a"_s, u"c"_s}, 2},
    {"DeleteThenUndo",
     [](RecordListTest& t, TForm1& f) {
         f.Button13->click();
         // Undo brings back the record and also makes it current again, so count_i is 2.
         t.undo();
     },
     {u"a"_s, u"b"_s, u"c"_s},
     2},
    {"InsertUndoRedo",
     [](RecordListTest& t, TForm1& f) {
         t.fill(u"x"_s);
         f.Button15->click();
         t.undo();
         // Leaves record 3 current between undo and redo, so that redo has to bring the current
         // record back to the inserted x at 1 by itself.
         RecordListTest::type(f.ComboBox2, u"3"_s); // the list follows the number box too
         EXPECT_EQ(t.currentRow(), 2);
         t.redo();
     },
     {u"x"_s, u"a"_s, u"b"_s, u"c"_s},
     1},
    {"NumberBoxAndSteps",
     [](RecordListTest&, TForm1& f) {
         RecordListTest::type(f.ComboBox2, u"3"_s);
         // Two steps back from record 3 lead over 2 to 1.
         f.Button6->click();
         f.Button6->click();
     },
     {u"a"_s, u"b"_s, u"c"_s},
     1},
    {"SaveNewOpen",
     [](RecordListTest& t, TForm1& f) {
         const QString doc = t.tmp.file(u"sheet.vtr"_s);
         // The answer has to be set before the click, because the click itself runs the dialog.
         t.dialogs.answerSave(doc);
         f.Button2->click();
         f.Button8->click();
         // After the new sheet the list must be empty and without a current row, so the rows
         // checked at the end can only come from the opened file.
         EXPECT_TRUE(t.shownRows().isEmpty());
         EXPECT_EQ(t.currentRow(), -1);
         t.dialogs.answerOpen(doc);
         // Opening shows record 1, although record 2 was current when the sheet was saved.
         f.Button5->click();
     },
     {u"a"_s, u"b"_s, u"c"_s},
     1},
};

INSTANTIATE_TEST_SUITE_P(RecordList, Follows, ::testing::ValuesIn(kFollowCases),
                         test::CaseName());

TEST_F(RecordListTest, PeriodShowsTheStoredDatesWithoutTheirTrailingSlash)
{
    append({u"a"_s});
    form().DateTimePicker2->setDate(QDate(2021, 1, 5));
    form().DateTimePicker3->setDate(QDate(2023, 12, 31));
    // The list shows stored dates, so the record is overwritten before the new period is expected.
    form().Button10->click();
    EXPECT_EQ(shownRows(), QStringList{u"1|2021/01/05～2023/12/31|a"_s});

    Record stored;
    // With no end date the text stops after ～, while a record with neither date gives an empty
    // text without the ～.
    stored.startDate = u"2019/04/01/"_s;
    EXPECT_EQ(RecordListModel::periodText(stored), u"2019/04/01～"_s);
    EXPECT_EQ(RecordListModel::periodText(Record{}), QString());
}

// ---- the list shows a record -----------------------------------------------------------

TEST_F(RecordListTest, ClickOrEnterOnARowShowsItsRecordAsTheNumberBoxDoes)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    EXPECT_EQ(view()->accessibleName(), u"案件一覧"_s);
    EXPECT_EQ(form().RecordList->title(), u"案件一覧"_s);
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString() + u' ' +
                  model()->headerData(1, Qt::Horizontal).toString() + u' ' +
                  model()->headerData(2, Qt::Horizontal).toString(),
              u"No. 期間 概要"_s);

    // A click on the first row.
    const QRect first = view()->visualRect(model()->index(0, 2));
    // Item views take mouse input on their viewport, and visualRect is in viewport coordinates, so
    // the click goes there.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(form().count_i, 1);
    EXPECT_EQ(form().ComboBox2->currentText(), u"1"_s);
    EXPECT_EQ(form().Edit5->text(), u"a"_s);
    EXPECT_EQ(currentRow(), 0);

    // The arrow keys move the cursor only; Enter shows the row's record.
    key(Qt::Key_Down);
    // The cursor is now on the second row while record 1 stays in the editor.
    EXPECT_EQ(form().count_i, 1);
    EXPECT_EQ(form().Edit5->text(), u"a"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(form().count_i, 2);
    EXPECT_EQ(form().ComboBox2->currentText(), u"2"_s);
    EXPECT_EQ(form().Edit5->text(), u"b"_s);
    EXPECT_EQ(currentRow(), 1);
}

// ---- the list moves records ------------------------------------------------------------

struct MoveCase {
    const char* name;
    std::function<void(RecordListTest&)> move; // on a, b, c, d with record 4 shown
    QStringList summaries;                       // empty: nothing moves
    // The expected count_i after the move, given also for the cases where nothing moves.
    int current;
};

class Moves : public RecordListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, RunTheMoveCommandWhichUndoTakesBack)
{
    const MoveCase& c = GetParam();
    const QStringList before{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    append(before);
    // The table's raw content, so that undo is held to giving back the same bytes and not just the
    // same summaries.
    const QByteArray tableBefore = table();
    const int steps = form().recordUndo().history().undoCount();
    // An edit in the editor is not what moves: the moved record is the one the list shows.
    form().Edit6->setText(u"draft"_s);

    c.move(*this);
    QCoreApplication::processEvents(); // a drop moves once the drag is over
    const bool moves = !c.summaries.isEmpty();
    expectListShows(moves ? c.summaries : before);
    EXPECT_EQ(form().count_i, c.current);
    EXPECT_FALSE(table().contains("draft"));
    // A move adds exactly one undo step; a key press at either end of the list adds none.
    EXPECT_EQ(form().recordUndo().history().undoCount(), steps + (moves ? 1 : 0));
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();

    if (moves) {
        undo();
        EXPECT_EQ(table(), tableBefore);
        EXPECT_EQ(shownRows(), rowsOf(before));
        EXPECT_EQ(currentRow(), form().count_i - 1);
    }
}

// Drops a drag of row from onto row onto (-1: below the last row), as the view hands it over.
void drop(RecordListModel* model, int from, int onto)
{
    // mimeData hands over a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(from, 1)}));
    // With row and column -1, a valid index means a drop on that item and an invalid one a drop on
    // the empty area of the view.
    const QModelIndex target = onto >= 0 ? model->index(onto, 1) : QModelIndex();
    ASSERT_TRUE(model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, target));
    ASSERT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target));
}

// A dropped record takes the place of the row it lands on: row 0 dropped on row 2 gives b, c, a,
// d, and row 3 on row 1 gives a, d, b, c. The moved record becomes current, so the expected number
// is its new place. moveRows instead names the row to insert before, so moving row 2 to 0 puts c
// first.
const MoveCase kMoveCases[] = {
    {"CtrlDown",
     [](RecordListTest& t) {
         // Record 4 is the one shown, so this checks that the key moves the row under the cursor:
         // b goes from 2 to 3.
         t.selectRow(1);
         t.key(Qt::Key_Down, Qt::ControlModifier);
     },
     {u"a"_s, u"c"_s, u"b"_s, u"d"_s},
     3},
    {"CtrlUp",
     [](RecordListTest& t) { t.key(Qt::Key_Up, Qt::ControlModifier); },
     {u"a"_s, u"b"_s, u"d"_s, u"c"_s},
     3},
    {"CtrlUpOnTheFirstRow",
     [](RecordListTest& t) {
         // The first record has no row above it, so the key must leave table and undo history as
         // they are.
         RecordListTest::type(t.form().ComboBox2, u"1"_s);
         t.key(Qt::Key_Up, Qt::ControlModifier);
     },
     {},
     1},
    {"CtrlDownOnTheLastRow", [](RecordListTest& t) { t.key(Qt::Key_Down, Qt::ControlModifier); },
     {},
     4},
    {"DragDown", [](RecordListTest& t) { drop(t.model(), 0, 2); },
     {u"b"_s, u"c"_s, u"a"_s, u"d"_s}, 3},
    {"DragUp", [](RecordListTest& t) { drop(t.model(), 3, 1); },
     {u"a"_s, u"d"_s, u"b"_s, u"c"_s}, 2},
    {"DragBelowTheLast", [](RecordListTest& t) { drop(t.model(), 1, -1); },
     {u"a"_s, u"c"_s, u"d"_s, u"b"_s}, 4},
    {"MoveRows",
     [](RecordListTest& t) { EXPECT_TRUE(t.model()->moveRows({}, 2, 1, {}, 0)); },
     {u"c"_s, u"a"_s, u"b"_s, u"d"_s},
     1},
};

INSTANTIATE_TEST_SUITE_P(RecordList, Moves, ::testing::ValuesIn(kMoveCases), test::CaseName());

} // namespace

namespace {

// The list's header is as tall as a table's own header, which measures its labels in bold, and
// its sections take the widths the list gives them; no label is measured in bold for it.
TEST_F(RecordListTest, HeaderIsAsTallAsQtsOwnWithoutMeasuringInBold)
{
    QHeaderView* header = view()->horizontalHeader();
    EXPECT_TRUE(header->sectionsClickable());
    EXPECT_FALSE(header->highlightSections());
    // A stock header with the same font and model serves as the yardstick, so the expected height
    // follows the platform's style instead of a fixed number.
    QHeaderView plain(Qt::Horizontal);
    plain.setFont(header->font());
    plain.setModel(model());
    EXPECT_EQ(header->sizeHint().height(), plain.sizeHint().height());
    // The header must leave room around the text and not just match the height of the font.
    EXPECT_GT(header->sizeHint().height(), QFontMetrics(header->font()).height());
    const int number = header->sectionSize(RecordListModel::NumberColumn);
    // Fitting the columns again must not change the width, which shows that the number column
    // already had its fitted size.
    view()->fitColumns();
    EXPECT_EQ(header->sectionSize(RecordListModel::NumberColumn), number);
}

} // namespace
