#include "DocumentFixture.h"
#include "editor/CommandActions.h"
#include "editor/RecordUndo.h"
#include "record_fixture.h"
#include "service/RecordView.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <string>

using namespace vitaro;
using namespace Qt::StringLiterals;
using test::RecordTest;

namespace {

// Everything a record command changes and undo puts back: the record files byte for byte,
// the record editor's fields, the current record and both number boxes with their lists.
struct Shown {
    QByteArray table;
    QByteArray counter;
    RecordView view;
    QStringList numberList;
    QStringList targetList;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "table " << s.table.toStdString() << " counter " << s.counter.toStdString()
        << " summary " << s.view.summary.toStdString() << " current " << s.view.current
        << " number \"" << s.view.number.toStdString() << "\" target \""
        << s.view.target.toStdString() << "\"";
}

class RecordUndoTest : public RecordTest {
protected:
    Shown shown() const
    {
        RecordView view = RecordView::fieldsOf(form());
        view.current = form().count_i;
        view.number = form().ComboBox2->currentText();
        view.target = form().ComboBox3->currentText();
        return {table(), counter(), view, items(form().ComboBox2), items(form().ComboBox3)};
    }
    const RecordHistory& history() const { return form().recordUndo().history(); }
    QAction* undoAction() const { return form().commands().action(Command::Undo); }
    QAction* redoAction() const { return form().commands().action(Command::Redo); }
    void undo() const { form().commands().trigger(Command::Undo); }
    void redo() const { form().commands().trigger(Command::Redo); }
};

// ---- every record command ------------------------------------------------------------

class EveryCommand;

struct CommandCase {
    std::string name;
    std::function<void(EveryCommand&)> prepare; // after a, b, c and record 2 shown
    QPushButton* TForm1::*button;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class EveryCommand : public RecordUndoTest, public ::testing::WithParamInterface<CommandCase> {
public:
    void showRecord(const QString& number) { type(form().ComboBox2, number); }
    void target(const QString& number) { type(form().ComboBox3, number); }
    void edit(const QString& summary)
    {
        // Details with empty lines, which an overwrite tidies in the editor too.
        fill(summary, u"一行目\r\n\r\n二行目"_s);
        form().CheckBox3->setChecked(true);
    }
};

TEST_P(EveryCommand, UndoAndRedoShowTheRecordsAndTheEditorExactlyAsTheyWere)
{
    const CommandCase& c = GetParam();
    append({u"a"_s, u"b"_s, u"c"_s});
    showRecord(u"2"_s);
    c.prepare(*this);
    const int stepsBefore = history().undoCount();
    const Shown before = shown();
    dialogs.clear();

    (form().*c.button)->click();
    ASSERT_TRUE(dialogs.calls().isEmpty()) << dialogs.calls().size();
    const Shown after = shown();
    ASSERT_NE(after.table, before.table);
    EXPECT_EQ(history().undoCount(), stepsBefore + 1);
    EXPECT_TRUE(undoAction()->isEnabled());
    EXPECT_FALSE(redoAction()->isEnabled());

    undo();
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(redoAction()->isEnabled());
    redo();
    EXPECT_EQ(shown(), after);
    undo();
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The record spreadsheet works on the table put back: an overwrite of the current record
    // changes that record only.
    QStringList expected = summaries();
    ASSERT_GE(form().count_i, 1);
    expected[form().count_i - 1] = u"again"_s;
    fill(u"again"_s);
    form().Button10->click();
    EXPECT_EQ(summaries(), expected);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // A new step forgets the one undone.
    EXPECT_FALSE(redoAction()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    RecordCommands, EveryCommand,
    ::testing::Values(
        CommandCase{"Overwrite", [](EveryCommand& e) { e.edit(u"B"_s); }, &TForm1::Button10},
        CommandCase{"Insert", [](EveryCommand& e) { e.edit(u"new"_s); }, &TForm1::Button1},
        CommandCase{"InsertFirst", [](EveryCommand& e) { e.edit(u"new"_s); }, &TForm1::Button15},
        CommandCase{"Append", [](EveryCommand& e) { e.edit(u"new"_s); }, &TForm1::Button12},
        CommandCase{"Delete", [](EveryCommand&) {}, &TForm1::Button13},
        CommandCase{"MoveDown", [](EveryCommand& e) { e.target(u"3"_s); }, &TForm1::Button16},
        CommandCase{"MoveUp",
                    [](EveryCommand& e) {
                        e.showRecord(u"3"_s);
                        e.edit(u"C"_s);
                        e.target(u"1"_s);
                    },
                    &TForm1::Button16}),
    test::CaseName());

// ---- depth, failures, new sheets -----------------------------------------------------

TEST_F(RecordUndoTest, FiftyStepsBackOfFiftyOneAndAllOfThemForward)
{
    const Shown start = shown();
    append({u"s0"_s});
    const Shown first = shown();
    QStringList names;
    for (int n = 1; n <= 50; ++n)
        names << u"s%1"_s.arg(n);
    append(names);
    const Shown last = shown();
    ASSERT_EQ(rows().size(), 51);

    int undone = 0;
    while (undoAction()->isEnabled() && undone < 60) {
        undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    // The records after the first append, and the editor as it was when s1 was about to be
    // appended.
    EXPECT_EQ(table(), first.table);
    EXPECT_EQ(counter(), first.counter);
    EXPECT_EQ(form().Edit5->text(), u"s1"_s);
    EXPECT_NE(table(), start.table);
    for (int n = 0; n < 50; ++n)
        redo();
    EXPECT_FALSE(redoAction()->isEnabled());
    EXPECT_EQ(shown(), last);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RecordUndoTest, AFailedOrRefusedCommandLeavesNoStep)
{
    append({u"a"_s, u"b"_s});
    ASSERT_EQ(history().undoCount(), 2);
    dialogs.clear();
    {
        // The table cannot be written: the append fails and changes nothing.
        const QString tablePath = workFile(u"set.csv"_s);
        test::Faults faults([tablePath](io::Step step, const QString& path) {
            return step == io::Step::Rename && path == tablePath;
        });
        fill(u"c"_s);
        form().Button12->click();
    }
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(history().undoCount(), 2);

    // A move to a position that is no record is refused with a message: no step either.
    type(form().ComboBox2, u"1"_s);
    form().ComboBox3->setEditText(u"7"_s);
    form().Button16->click();
    EXPECT_EQ(history().undoCount(), 2);

    undo();
    EXPECT_EQ(summaries(), QStringList{u"a"_s});
}

TEST_F(RecordUndoTest, NewAndOpenForgetEveryStep)
{
    append({u"a"_s, u"b"_s});
    undo();
    ASSERT_TRUE(undoAction()->isEnabled());
    ASSERT_TRUE(redoAction()->isEnabled());
    form().Button8->click();
    EXPECT_FALSE(undoAction()->isEnabled());
    EXPECT_FALSE(redoAction()->isEnabled());

    append({u"x"_s});
    const QString doc = tmp.file(u"sheet.vtr"_s);
    dialogs.answerSave(doc);
    form().Button2->click();
    append({u"y"_s});
    undo();
    ASSERT_TRUE(undoAction()->isEnabled());
    ASSERT_TRUE(redoAction()->isEnabled());
    dialogs.answerOpen(doc);
    form().Button5->click();
    EXPECT_EQ(summaries(), QStringList{u"x"_s});
    EXPECT_FALSE(undoAction()->isEnabled());
    EXPECT_FALSE(redoAction()->isEnabled());
    // Nothing to undo: the keys and the menu do nothing.
    undo();
    EXPECT_EQ(summaries(), QStringList{u"x"_s});
}

// Files changed by something else since the step are never overwritten by it.
TEST_F(RecordUndoTest, RecordFilesChangedElsewhereAreLeftAlone)
{
    append({u"a"_s, u"b"_s});
    const QByteArray elsewhere = table() + table();
    test::writeAll(workFile(u"set.csv"_s), elsewhere);
    dialogs.clear();
    undo();
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(table(), elsewhere);
    EXPECT_FALSE(undoAction()->isEnabled());
}

// ---- keys and menu -------------------------------------------------------------------

TEST_F(RecordUndoTest, MenuItemsComeFirstInTheEditMenuAndRunTheCommands)
{
    const QMenu* edit = form().findChild<QMenu*>(u"EditMenu"_s);
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], undoAction());
    EXPECT_EQ(items[1], redoAction());
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[0]->text(), u"元に戻す(&U)"_s);
    EXPECT_EQ(items[1]->text(), u"やり直し(&R)"_s);
    EXPECT_EQ(undoAction()->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(redoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    append({u"a"_s, u"b"_s});
    items[0]->trigger();
    EXPECT_EQ(summaries(), QStringList{u"a"_s});
    items[1]->trigger();
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s}));
}

struct KeyCase {
    std::string name;
    QKeyCombination keys;
    bool redo;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const KeyCase kKeys[] = {
    {"CtrlZ", Qt::CTRL | Qt::Key_Z, false},
    {"CtrlY", Qt::CTRL | Qt::Key_Y, true},
    {"CtrlShiftZ", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, true},
};

class Keys : public RecordUndoTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override
    {
        RecordUndoTest::SetUp();
        append({u"a"_s, u"b"_s});
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        dialogs.clear();
    }
    static void press(QWidget* w, QKeyCombination keys)
    {
        QTest::keyClick(w, keys.key(), keys.keyboardModifiers());
    }
    // The key as the user presses it with the focus in w.
    void pressIn(QWidget* w, QKeyCombination keys)
    {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        press(w, keys);
    }
};

TEST_P(Keys, OutsideATextFieldTheyUndoAndRedoRecordCommands)
{
    const KeyCase& c = GetParam();
    form().PageControl1->setCurrentWidget(form().TabSheet3);
    for (QWidget* focus : std::initializer_list<QWidget*>{form().Button10, form().CheckBox1}) {
        if (c.redo)
            undo();
        ASSERT_EQ(summaries(), c.redo ? QStringList{u"a"_s} : (QStringList{u"a"_s, u"b"_s}));
        pressIn(focus, c.keys);
        EXPECT_EQ(summaries(), c.redo ? (QStringList{u"a"_s, u"b"_s}) : QStringList{u"a"_s})
            << focus->objectName().toStdString();
        if (!c.redo)
            redo();
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_P(Keys, InATextFieldTheyStayTheFieldsOwn)
{
    const KeyCase& c = GetParam();
    form().PageControl1->setCurrentWidget(form().TabSheet3);
    // A step to undo and one to redo, so that either key would have something to do.
    undo();
    ASSERT_TRUE(undoAction()->isEnabled());
    ASSERT_TRUE(redoAction()->isEnabled());
    const QByteArray records = table();
    struct Field {
        QWidget* focus;
        std::function<QString()> text;
        QString typing;
    };
    const Field fields[] = {
        {form().Edit5, [this] { return form().Edit5->text(); }, u"12"_s},
        {form().Edit1, [this] { return form().Edit1->text(); }, u"12"_s},
        {form().Memo3, [this] { return form().Memo3->toPlainText(); }, u"12"_s},
        // The move target takes one of its entries.
        {form().ComboBox3, [this] { return form().ComboBox3->currentText(); }, u"1"_s},
    };
    for (const Field& f : fields) {
        f.focus->setFocus();
        const QString before = f.text();
        QTest::keyClicks(QApplication::focusWidget(), f.typing);
        const QString typed = f.text();
        ASSERT_NE(typed, before) << f.focus->objectName().toStdString();
        if (c.redo) {
            press(QApplication::focusWidget(), Qt::CTRL | Qt::Key_Z);
            ASSERT_EQ(f.text(), before) << f.focus->objectName().toStdString();
        }
        pressIn(QApplication::focusWidget(), c.keys);
        // The field undid or redid its typing; the records are untouched.
        EXPECT_EQ(f.text(), c.redo ? typed : before) << f.focus->objectName().toStdString();
        EXPECT_EQ(table(), records) << f.focus->objectName().toStdString();
        EXPECT_EQ(history().undoCount(), 1);
        EXPECT_EQ(history().redoCount(), 1);
    }
    // A date field keeps the keys too.
    pressIn(form().DateTimePicker2, c.keys);
    EXPECT_EQ(table(), records);
    EXPECT_EQ(history().undoCount(), 1);
    EXPECT_EQ(history().redoCount(), 1);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Fields know Ctrl+Y as redo on Windows and offscreen, but not on every Linux desktop. A
// window key that the platform gives fields for neither undo nor redo shows what happens
// there: in a field the key is still the field's (turned into its own redo), never the
// window's.
TEST_F(RecordUndoTest, AWindowKeyThatFieldsDoNotKnowStaysTheFieldsToo)
{
    const QKeySequence other(Qt::CTRL | Qt::ALT | Qt::Key_R);
    ASSERT_FALSE(QKeySequence::keyBindings(QKeySequence::Redo).contains(other));
    redoAction()->setShortcuts(redoAction()->shortcuts() << other);
    append({u"a"_s, u"b"_s});
    undo();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    dialogs.clear();

    form().Edit5->setFocus();
    form().Edit5->clear();
    QTest::keyClicks(form().Edit5, u"typed"_s);
    QTest::keyClick(form().Edit5, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(form().Edit5->text().isEmpty());
    QTest::keyClick(form().Edit5, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(form().Edit5->text(), u"typed"_s);
    EXPECT_EQ(summaries(), QStringList{u"a"_s});
    EXPECT_EQ(history().redoCount(), 1);

    form().Button10->setFocus();
    QTest::keyClick(form().Button10, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(UndoRedo, Keys, ::testing::ValuesIn(kKeys), test::CaseName());

} // namespace
