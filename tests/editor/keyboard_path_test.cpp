#include "EditorFixture.h"
#include "editor/CommandActions.h"
#include "editor/RecordListPanel.h"
#include "editor/RecordListView.h"
#include "record_fixture.h"
#include "service/OutputFinding.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace vitaro;
using namespace vitaro::test;
using namespace Qt::StringLiterals;

namespace {

class KeyboardPath : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
};

// One project, from the list to the details, in reading order: the field names, the
// commands' buttons and seven of the eight role boxes are not on the way.
TEST_F(KeyboardPath, TabWalksOneProjectInNineStops)
{
    TForm1& f = form();
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    const QList<QWidget*> expected = {f.RecordList->view(), f.ComboBox2, f.DateTimePicker2,
                                      f.DateTimePicker3,    f.Edit5,     f.Edit6,
                                      f.Edit7,              f.CheckBox1, f.Memo3};
    f.RecordList->view()->setFocus();
    QList<QWidget*> walked{focused()};
    while (walked.size() < 20 && focused() != f.Memo3) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        walked << focused();
    }
    EXPECT_EQ(walked, expected);
    EXPECT_LE(walked.size(), 12);

    // The arrows move among the role boxes as they stand, three to a column; Space ticks.
    f.CheckBox1->setFocus();
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), f.CheckBox2);
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), f.CheckBox5);
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(f.CheckBox5->isChecked());
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), f.CheckBox8);
    QTest::keyClick(focused(), Qt::Key_Right); // the edge: it stays
    EXPECT_EQ(focused(), f.CheckBox8);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), f.Memo3);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), f.CheckBox1);

    // The field names are renamed by a command, not typed over.
    for (QLineEdit* name : {f.Label4, f.Label5, f.Label6, f.Label7, f.Label8}) {
        EXPECT_TRUE(name->isReadOnly()) << name->objectName().toStdString();
        EXPECT_FALSE(name->focusPolicy() & Qt::TabFocus) << name->objectName().toStdString();
    }
    dialogs.answerInput(u"案件名"_s);
    form().commands().trigger(Command::RenameFields);
    EXPECT_EQ(f.Label4->text(), u"案件名"_s);
    EXPECT_EQ(f.Label5->text(), u"概要"_s); // the rest cancelled
}

// The record commands' keys: none is a key a field uses for itself, each runs its command
// from a field, and Ctrl+Enter in the details stores the record without adding a line.
TEST_F(KeyboardPath, RecordCommandKeysAreTheirOwn)
{
    QList<QKeySequence> fieldKeys;
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standard.keyCount(); ++i) {
        const auto key = QKeySequence::StandardKey(standard.value(i));
        // Back and Forward (Alt+← and Alt+→) are a browser's, which no field of the window
        // uses: they step through the records as they step through pages.
        if (key != QKeySequence::Back && key != QKeySequence::Forward)
            fieldKeys << QKeySequence::keyBindings(key);
    }
    for (Command c : {Command::Overwrite, Command::NewRecord, Command::Insert, Command::InsertFirst,
                      Command::Append, Command::MoveTo, Command::Delete, Command::Previous,
                      Command::Next}) {
        const QAction* action = form().commands().action(c);
        ASSERT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_FALSE(fieldKeys.contains(key)) << key.toString().toStdString();
    }

    append({u"a"_s, u"b"_s});
    fill(u"書き直し"_s, u"一行目"_s);
    form().Memo3->setFocus();
    form().Memo3->moveCursor(QTextCursor::End);
    QTest::keyClick(form().Memo3, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"書き直し"_s}));
    EXPECT_EQ(form().Memo3->toPlainText(), u"一行目"_s);
    EXPECT_EQ(form().StatusBar->currentMessage(), u"No.2 を上書きしました"_s);

    form().Edit5->setFocus();
    QTest::keyClick(form().Edit5, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form().count_i, 1);
    QTest::keyClick(form().Edit5, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(form().count_i, 2);
    QTest::keyClick(form().Edit5, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form().count_i, 0);
    EXPECT_TRUE(form().ComboBox2->currentText().isEmpty());
}

// Alt and a menu's letter open it; the item's letter runs the item.
TEST_F(KeyboardPath, MenusAreWalkedByTheirMnemonics)
{
    append({u"a"_s});
    fill(u"b"_s);
    const struct {
        Qt::Key menu;
        Qt::Key item;
        Command command;
    } walks[] = {
        {Qt::Key_P, Qt::Key_W, Command::Overwrite},
        {Qt::Key_F, Qt::Key_V, Command::PrintPreview},
        {Qt::Key_P, Qt::Key_N, Command::NewRecord},
        {Qt::Key_T, Qt::Key_Y, Command::SkillTotals},
    };
    for (const auto& w : walks) {
        QSignalSpy ran(form().commands().action(w.command), &QAction::triggered);
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QTest::keyClick(&form(), w.menu, Qt::AltModifier);
        QMenu* open = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return open != nullptr;
        }));
        QTest::keyClick(open, w.item);
        EXPECT_EQ(ran.count(), 1) << form().commands().action(w.command)->objectName().toStdString();
        if (QWidget* still = QApplication::activePopupWidget())
            still->close();
    }
    EXPECT_EQ(summaries(), QStringList{u"b"_s});
}

// A double click on a header finding puts the focus in its field.
TEST_F(KeyboardPath, AHeaderFindingTakesTheFocusToItsField)
{
    dialogs.answerFindingsShowItem(HeaderItem::NearestStation);
    form().Edit5->setFocus();
    form().commands().trigger(Command::ExportWorkbook);
    EXPECT_EQ(dialogs.reviewedFindings().size(), 1);
    EXPECT_EQ(focused(), form().Edit9);
}

} // namespace
