/*
 * Drives the record editor's buttons and number boxes and checks that the work files, the current
 * number count_i, the number box ComboBox2 and the editor fields go on naming the same record. A
 * test usually appends a few records told apart by their summary, picks one by typing its number,
 * puts a draft in the editor, clears the dialog log and clicks. The table is set.csv and the
 * number of its records stands in count.ini, so a command that adds or removes a record has to
 * change both. Parameterised cases run the commands from different positions, and again with the
 * replacement of one file made to fail.
 */
#include "record_fixture.h"

#include <QAbstractItemView>

using namespace vitaro;
using namespace Qt::StringLiterals;
using test::RecordTest;

namespace {

// Six different summaries, so that an order of records shows where each one went.
const QStringList kSix{u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"r6"_s};

// The message for a number that names no record, with the text quoted just as it was typed.
QString outOfRange(const QString& text)
{
    return u'「' + text + QStringLiteral("」は範囲を超えています。");
}

// The message for a text that can't be read as a number at all.
QString notANumber(const QString& text)
{
    return u'「' + text + QStringLiteral("」は番号ではありません。");
}

// ---- move ----------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // Record numbers counted from one: s is typed into the number box and d into the move target
    // box.
    int s, d;
    // The summaries after the move; the record moved appears as "moved", the text it had in the
    // editor.
    QStringList order;
};

class Move : public RecordTest, public ::testing::WithParamInterface<MoveCase> {};

// Loads record s, changes it in the editor without storing it, and moves it to d. The new text has
// to arrive with the record, so the move must take the fields from the editor and not from the
// table.
TEST_P(Move, EditorFieldsEndUpAtTheTargetWhichIsThenTheCurrentRecord)
{
    const MoveCase c = GetParam();
    append(kSix);
    type(form().ComboBox2, QString::number(c.s));
    ASSERT_EQ(form().Edit5->text(), kSix[c.s - 1]);
    form().Edit5->setText(QStringLiteral("moved"));
    type(form().ComboBox3, QString::number(c.d));
    ASSERT_EQ(counter(), "6\r\n");
    // Picking the records may have logged something; from here on the log belongs to the command
    // alone.
    dialogs.clear();

    form().Button16->click();
    EXPECT_EQ(summaries(), c.order);
    // A move replaces the counter file twice, for an insert and for a delete, as the failure cases
    // further down show, so the count has to come out where it began.
    EXPECT_EQ(counter(), "6\r\n");
    // The moved record, at its new place, is the one shown and named.
    EXPECT_EQ(form().count_i, c.d);
    EXPECT_EQ(form().ComboBox2->currentText(), QString::number(c.d));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("moved"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // The record spreadsheet runs again and picks the table up by itself.
    fill(QStringLiteral("after"));
    // This button inserts at the top, hence index 0 and a seventh record.
    form().Button15->click();
    EXPECT_EQ(summaries().value(0), QStringLiteral("after"));
    EXPECT_EQ(counter(), "7\r\n");
}

// The target is the place in the finished list. Down takes record 2 to 5: r3, r4 and r5 each close
// up by one and the moved record is fifth, before r6. Up takes 5 to 2: r2, r3 and r4 each go down
// by one. InPlace keeps the order but still stores the editor's text.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Move,
    ::testing::Values(
        MoveCase{"Down", 2, 5, {u"r1"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"moved"_s, u"r6"_s}},
        MoveCase{"Up", 5, 2, {u"r1"_s, u"moved"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r6"_s}},
        MoveCase{"InPlace", 3, 3, {u"r1"_s, u"r2"_s, u"moved"_s, u"r4"_s, u"r5"_s, u"r6"_s}},
        MoveCase{"LastToFirst", 6, 1, {u"moved"_s, u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s}}),
    vitaro::test::CaseName());

TEST_F(RecordTest, MoveWithoutATargetDoesNothingAtAll)
{
    append({u"a"_s, u"b"_s});
    type(form().ComboBox2, QStringLiteral("1"));
    // Held to compare after the click: the command must leave the same spreadsheet application in
    // place.
    const xl::AppRef running = form().records().application();
    form().Button16->click();
    EXPECT_TRUE(form().records().application() == running);
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("a"));
}

TEST_F(RecordTest, MoveOfANumberThatNamesNoRecordIsRefused)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox3, QStringLiteral("1"));
    // Set by the program and not typed, because a typed 4 would be refused at once and replaced by
    // the previous number. This way the move itself meets a number above the three records.
    form().ComboBox2->setEditText(QStringLiteral("4"));
    dialogs.clear();
    form().Button16->click();
    EXPECT_EQ(dialogs.messages(), QStringList{outOfRange(QStringLiteral("4"))});
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(form().count_i, 3);
}

// ---- previous and next ---------------------------------------------------------------

TEST_F(RecordTest, PreviousAndNextOnAnEmptyTableNameNoRecord)
{
    // A draft to watch: if either button loaded or cleared anything, this text would be gone.
    form().Edit5->setText(QStringLiteral("typed"));
    ASSERT_EQ(form().count_i, 0);
    for (QPushButton* b : {form().Button6, form().Button7}) {
        b->click();
        EXPECT_EQ(form().count_i, 0);
        EXPECT_EQ(form().ComboBox2->currentText(), QString());
        EXPECT_EQ(form().Edit5->text(), QStringLiteral("typed")); // nothing loaded
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Next at record 3 of 3 stays there and doesn't wrap round to the first. Previous then loads
// record 2, and Next returns to 3.
TEST_F(RecordTest, NextStopsAtTheLastRecordAndPreviousShowsTheOneBefore)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    ASSERT_EQ(form().count_i, 3);
    form().Button7->click();
    EXPECT_EQ(form().count_i, 3);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("3"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("c"));
    form().Button6->click();
    EXPECT_EQ(form().count_i, 2);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("2"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("b"));
    form().Button7->click();
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("c"));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("3"));
}

// ---- the record number box -----------------------------------------------------------

struct JumpCase {
    const char* name;
    QString typed;
    // Empty when the text is accepted and no message is expected.
    QString message;
    // What the box holds afterwards: the typed number if accepted, otherwise the last text that
    // was valid.
    QString boxAfter;
    int countAfter;
};

class Jump : public RecordTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, RefusedTextsShowTheirMessageAndPutThePreviousTextBack)
{
    const JumpCase c = GetParam();
    append({u"a"_s, u"b"_s, u"c"_s});
    // Record 2 is the starting point, so a refused text has a known number to go back to.
    type(form().ComboBox2, QStringLiteral("2"));
    ASSERT_EQ(form().count_i, 2);
    dialogs.clear();
    type(form().ComboBox2, c.typed);
    EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(form().ComboBox2->currentText(), c.boxAfter);
    EXPECT_EQ(form().count_i, c.countAfter);
    // Record numbers start at one and the list at zero. No case ends without a current record, so
    // the index is never negative.
    EXPECT_EQ(form().Edit5->text(), QStringList({u"a"_s, u"b"_s, u"c"_s})[c.countAfter - 1]);
}

// The box acts on each key. In TwoKeys the 1 of "12" is accepted first and loads record 1; the 2
// then makes 12, which is above the count, so the box goes back to 1 and not to the 2 it held at
// the start.
INSTANTIATE_TEST_SUITE_P(
    Texts, Jump,
    ::testing::Values(JumpCase{"Record", u"3"_s, {}, u"3"_s, 3},
                      JumpCase{"NotANumber", u"x"_s, notANumber(u"x"_s), u"2"_s, 2},
                      JumpCase{"AboveTheCount", u"9"_s, outOfRange(u"9"_s), u"2"_s, 2},
                      JumpCase{"Zero", u"0"_s, outOfRange(u"0"_s), u"2"_s, 2},
                      JumpCase{"TwoKeys", u"12"_s, outOfRange(u"12"_s), u"1"_s, 1}),
    vitaro::test::CaseName());

// ---- the move target box -------------------------------------------------------------

TEST_F(RecordTest, MoveTargetMustBeAnEntryWrittenExactly)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    dialogs.clear();
    type(form().ComboBox3, QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(form().ComboBox3->currentText(), QStringLiteral("1"));

    // With the cursor at the start, the 0 goes before the 1. As a number 01 is 1, but no entry of
    // the list is written that way, so it is refused.
    QTest::keyClick(form().ComboBox3->lineEdit(), Qt::Key_Home);
    QTest::keyClicks(form().ComboBox3->lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(dialogs.messages(), QStringList{outOfRange(QStringLiteral("01"))});
    EXPECT_EQ(form().ComboBox3->currentText(), QStringLiteral("1"));

    dialogs.clear();
    // Each refusal puts 1 back, so the second text is judged on its own: x is no number, and 4 is
    // one but there are only three records.
    type(form().ComboBox3, QStringLiteral("x"));
    type(form().ComboBox3, QStringLiteral("4"));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{notANumber(QStringLiteral("x")), outOfRange(QStringLiteral("4"))}));
    EXPECT_EQ(form().ComboBox3->currentText(), QStringLiteral("1"));
}

TEST_F(RecordTest, ListsFollowTheNumberOfRecords)
{
    EXPECT_TRUE(items(form().ComboBox3).isEmpty());
    // With no records the list is empty and even 1 is out of range.
    type(form().ComboBox3, QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList{outOfRange(QStringLiteral("1"))});
    append({u"a"_s, u"b"_s, u"c"_s});
    EXPECT_EQ(items(form().ComboBox2), numbers(3));
    EXPECT_EQ(items(form().ComboBox3), numbers(3));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("3")); // the record appended last
    type(form().ComboBox3, QStringLiteral("3"));
    form().Button13->click(); // count_i is 3
    EXPECT_EQ(items(form().ComboBox2), numbers(2));
    EXPECT_EQ(items(form().ComboBox3), numbers(2));
    // The lists shrink to 1 and 2, yet the text already in the target box stays as it was.
    EXPECT_EQ(form().ComboBox3->currentText(), QStringLiteral("3"));
}

// ---- overwrite, append, delete -------------------------------------------------------

TEST_F(RecordTest, OverwriteStoresAndLoadsBackExactly)
{
    append({u"a"_s});
    // The summary has commas and quotes, and the memo has a middle line of two spaces: the places
    // where a comma-separated file could split, trim or drop something.
    fill(QStringLiteral("x, \"quoted\", y"), QStringLiteral("line 1\r\n  \r\nline 3"));
    form().CheckBox(2)->setChecked(true);
    form().Button10->click();
    // A ticked box is stored as -1 and a clear one as 0, so CheckBox(2) is the second of the eight
    // flags. Texts with commas, quotes or line breaks stand in quotes, with inner quotes doubled,
    // which keeps the memo's three lines within one record.
    EXPECT_EQ(table(), "2019/04/01/,2020/03/31/,\"x, \"\"quoted\"\", y\",OS,C++,0,-1,0,0,0,0,0,0,"
                       "\"line 1\r\n  \r\nline 3\"\r\n");
    // Empties the editor, so what is read below can only have come from the table.
    form().Button14->click();
    ASSERT_TRUE(form().Edit5->text().isEmpty());
    type(form().ComboBox2, QStringLiteral("1"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("x, \"quoted\", y"));
    EXPECT_EQ(form().text(RecordEditor::Text::Memo3), QStringLiteral("line 1\r\n  \r\nline 3"));
    EXPECT_TRUE(form().CheckBox(2)->isChecked());
    EXPECT_EQ(form().DateTimePicker3->date(), QDate(2020, 3, 31));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RecordTest, AppendMakesTheNewRecordCurrentAndNamesIt)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    // Record 1 is current, but the new record still goes to the end and not after it.
    type(form().ComboBox2, QStringLiteral("1"));
    fill(QStringLiteral("d"));
    form().Button12->click();
    EXPECT_EQ(form().count_i, 4);
    EXPECT_EQ(counter(), "4\r\n");
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("4"));
}

TEST_F(RecordTest, AppendWithoutACounterIsAnErrorAndChangesNothing)
{
    append({u"a"_s});
    QFile::remove(workFile(QStringLiteral("count.ini")));
    dialogs.clear();
    fill(QStringLiteral("b"));
    form().Button12->click();
    EXPECT_EQ(dialogs.errors().size(), 1);
    // Table and counter must agree, so a record that can't be counted must not stay in the table
    // either.
    EXPECT_EQ(summaries(), QStringList{u"a"_s});
    EXPECT_EQ(form().count_i, 1);
}

// A document opens with at most 20,000 records, so no command may add one past them.
TEST_F(RecordTest, InsertsStopAtTheRecordsADocumentOpensWith)
{
    append({u"a"_s});
    // Both files are written directly, with 20,000 rows and a counter to match, in place of as
    // many clicks.
    QByteArray table;
    for (int i = 0; i < 20000; ++i)
        table += "2019/04/01/,2020/03/31/,a,,,0,0,0,0,0,0,0,0,\r\n";
    test::writeAll(workFile(QStringLiteral("set.csv")), table);
    test::writeAll(workFile(QStringLiteral("count.ini")), "20000\r\n");
    fill(QStringLiteral("b"));
    // All three ways to add a record: after the current one, at the end and at the top.
    for (QPushButton* insert : {form().Button1, form().Button12, form().Button15}) {
        dialogs.clear();
        insert->click();
        EXPECT_EQ(dialogs.errors(), QStringList{u"経歴は20,000件までしか登録できません。"_s})
            << insert->objectName().toStdString();
    }
    // Compared byte for byte, as a refused insert may not even rewrite a row differently.
    EXPECT_EQ(test::readAll(workFile(QStringLiteral("set.csv"))), table);
    EXPECT_EQ(counter(), "20000\r\n");
}

// Goes from two records to none and back to one. With none left, count_i is 0, the number box is
// empty and the editor is cleared; overwrite and delete then only report an error and leave the
// typed draft alone.
TEST_F(RecordTest, DeletingEveryRecordLeavesNoneCurrentAndOverwriteAndDeleteRefuse)
{
    append({u"a"_s, u"b"_s});
    form().Button13->click(); // the last: the new last one is shown
    EXPECT_EQ(form().count_i, 1);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("a"));
    form().Button13->click();
    EXPECT_EQ(counter(), "0\r\n");
    EXPECT_EQ(form().count_i, 0);
    EXPECT_EQ(form().ComboBox2->currentText(), QString());
    EXPECT_TRUE(form().Edit5->text().isEmpty());
    dialogs.clear();

    fill(QStringLiteral("x"));
    form().Button10->click();
    form().Button13->click();
    EXPECT_EQ(dialogs.errors(), (QStringList{QStringLiteral("上書きする経歴がありません。"),
                                             QStringLiteral("削除する経歴がありません。")}));
    EXPECT_TRUE(summaries().isEmpty());
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("x"));

    // Inserting needs no current record: in an empty table the draft becomes record 1.
    form().Button1->click();
    EXPECT_EQ(summaries(), QStringList{u"x"_s});
    EXPECT_EQ(form().count_i, 1);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));
}

TEST_F(RecordTest, NewRecordClearsTheEditorOnly)
{
    append({u"a"_s});
    form().CheckBox(8)->setChecked(true);
    // The table before the button, to show that beginning a new record stores nothing by itself.
    const QByteArray before = table();
    form().Button14->click();
    EXPECT_EQ(form().DateTimePicker2->date(), test::kToday);
    EXPECT_EQ(form().DateTimePicker3->date(), test::kToday);
    EXPECT_TRUE(form().Edit5->text().isEmpty());
    EXPECT_TRUE(form().Edit7->text().isEmpty());
    EXPECT_TRUE(form().Memo3->toPlainText().isEmpty());
    EXPECT_FALSE(form().CheckBox(8)->isChecked());
    EXPECT_EQ(table(), before);
    // The new record is none of the table's: no number, and 上書 refuses.
    EXPECT_EQ(form().count_i, 0);
    EXPECT_TRUE(form().ComboBox2->currentText().isEmpty());
    fill(QStringLiteral("new"));
    dialogs.clear();
    form().Button10->click();
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("上書きする経歴がありません。")});
    EXPECT_EQ(table(), before);
    // 挿入 stores it after the record it was begun from.
    form().Button1->click();
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"new"_s}));
    EXPECT_EQ(form().count_i, 2);
}

// Every character typed is stored, saved, opened again and shown as it was, without a word.
TEST_F(RecordTest, TextIsKeptAsTyped)
{
    // Signs that markup, patterns, scripts or a spreadsheet may give a meaning of their own; here
    // they are only text.
    const QString typed = QStringLiteral("約30%短縮 user@example.com [DB] <v2>; a|b `!$^*{}\\");
    append({u"a"_s});
    dialogs.clear();
    // The last memo line starts with an equals sign, as a spreadsheet formula does, and has to
    // come back as text and not as 2.
    fill(typed, typed + QStringLiteral("\r\n=1+1"));
    form().Edit6->setText(QStringLiteral("{OS}|[DB]"));
    form().Button10->click();
    EXPECT_EQ(summaries(), QStringList{typed});
    EXPECT_EQ(form().Edit5->text(), typed);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    const QString doc = tmp.file(QStringLiteral("typed.vtr"));
    dialogs.answerSave(doc);
    form().Button2->click();
    // Clears the editor between saving and opening, so the texts checked next come from the saved
    // document.
    form().Button8Click();
    EXPECT_TRUE(form().Edit5->text().isEmpty());
    form().OpenDocumentFile(doc);
    EXPECT_EQ(form().Edit5->text(), typed);
    EXPECT_EQ(form().Edit6->text(), QStringLiteral("{OS}|[DB]"));
    // The memo was given CR LF; toPlainText gives its line breaks as a single line feed.
    EXPECT_EQ(form().Memo3->toPlainText(), typed + QStringLiteral("\n=1+1"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// ---- the record shown is the record named ----------------------------------------------

// After each command the number box, count_i and the record in the editor name one record.
struct ShownCase {
    const char* name;
    int from;                     // the record shown before, of a, b, c
    // A pointer to a member, because the cases are listed before there is a form whose button
    // could be named.
    QPushButton* TForm1::*button; // pressed with "new" in the editor
    QStringList order;
    int current; // 0: none
    QString shown;
    bool asks = false; // whether the draft "new" is asked about (and dropped: いいえ)
};

class RecordShown : public RecordTest, public ::testing::WithParamInterface<ShownCase> {};

// Starts from one of three records with an unsaved draft and runs one command. Files, number box,
// list entry and editor are then compared together, since a stale one would send the next
// overwrite or delete to another record.
TEST_P(RecordShown, AfterTheCommandIsTheOneNamed)
{
    const ShownCase c = GetParam();
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, QString::number(c.from));
    // Only the move case uses the target; the other commands have to ignore it.
    type(form().ComboBox3, QStringLiteral("1"));
    fill(QStringLiteral("new"));
    dialogs.clear();
    (form().*c.button)->click();
    // Only commands that leave the draft for another record or an empty editor ask about it.
    // Insert, append, overwrite and move store it, and delete drops it with its record without
    // asking.
    if (c.asks)
        EXPECT_EQ(dialogs.questions(),
                  QStringList{
                      QStringLiteral("編集中の案件の変更は保存されていません。上書きしますか？")});
    else
        EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(summaries(), c.order);
    EXPECT_EQ(form().count_i, c.current);
    EXPECT_EQ(form().ComboBox2->currentText(), c.current ? QString::number(c.current) : QString());
    // With no current record this expects -1, which is how a Qt combo box says that no entry is
    // selected.
    EXPECT_EQ(form().ComboBox2->currentIndex(), c.current - 1);
    EXPECT_EQ(form().Edit5->text(), c.shown);
}

// Deleting record 2 of a, b, c brings c up to number 2, so 2 stays current; deleting record 3
// leaves nothing there, and the new last one, 2, is shown. MoveUp stores the draft in place of c
// at the top. PreviousAtTheFirst has nowhere to go, so it neither asks nor loads, and the draft
// stays.
INSTANTIATE_TEST_SUITE_P(
    Commands, RecordShown,
    ::testing::Values(
        ShownCase{
            "InsertAfter", 1, &TForm1::Button1, {u"a"_s, u"new"_s, u"b"_s, u"c"_s}, 2, u"new"_s},
        ShownCase{"InsertAfterTheLast",
                  3,
                  &TForm1::Button1,
                  {u"a"_s, u"b"_s, u"c"_s, u"new"_s},
                  4,
                  u"new"_s},
        ShownCase{"InsertAtTheTop",
                  2,
                  &TForm1::Button15,
                  {u"new"_s, u"a"_s, u"b"_s, u"c"_s},
                  1,
                  u"new"_s},
        ShownCase{"Append", 1, &TForm1::Button12, {u"a"_s, u"b"_s, u"c"_s, u"new"_s}, 4, u"new"_s},
        ShownCase{"Overwrite", 2, &TForm1::Button10, {u"a"_s, u"new"_s, u"c"_s}, 2, u"new"_s},
        ShownCase{"Delete", 2, &TForm1::Button13, {u"a"_s, u"c"_s}, 2, u"c"_s},
        ShownCase{"DeleteTheLast", 3, &TForm1::Button13, {u"a"_s, u"b"_s}, 2, u"b"_s},
        ShownCase{"MoveUp", 3, &TForm1::Button16, {u"new"_s, u"a"_s, u"b"_s}, 1, u"new"_s},
        ShownCase{"NewRecord", 2, &TForm1::Button14, {u"a"_s, u"b"_s, u"c"_s}, 0, QString(), true},
        ShownCase{"Previous", 2, &TForm1::Button6, {u"a"_s, u"b"_s, u"c"_s}, 1, u"a"_s, true},
        ShownCase{"PreviousAtTheFirst", 1, &TForm1::Button6, {u"a"_s, u"b"_s, u"c"_s}, 1, u"new"_s},
        ShownCase{"Next", 2, &TForm1::Button7, {u"a"_s, u"b"_s, u"c"_s}, 3, u"c"_s, true}),
    vitaro::test::CaseName());

// The sequences in which an overwrite or a move used to hit another record than the one shown.
TEST_F(RecordTest, InsertThenFixATypoThenOverwriteChangesTheInsertedRecord)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, QStringLiteral("1"));
    fill(QStringLiteral("nwe"));
    form().Button1->click();
    form().Edit5->setText(QStringLiteral("new"));
    // The inserted record is number 2. An overwrite still aimed at record 1 would replace a and
    // leave the mistyped one in the table.
    form().Button10->click();
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"new"_s, u"b"_s, u"c"_s}));
}

TEST_F(RecordTest, DeleteThenOverwriteChangesTheRecordShown)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, QStringLiteral("2"));
    // c moves up to number 2 and is loaded; the overwrite below has to use that number and not the
    // 3 it had.
    form().Button13->click();
    ASSERT_EQ(form().Edit5->text(), QStringLiteral("c"));
    form().Edit5->setText(QStringLiteral("c2"));
    form().Button10->click();
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"c2"_s}));
}

TEST_F(RecordTest, InsertThenMoveMovesTheInsertedRecord)
{
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, QStringLiteral("1"));
    fill(QStringLiteral("new"));
    form().Button1->click();
    type(form().ComboBox3, QStringLiteral("3"));
    // After the insert the order is a, new, b, c with new as record 2; moving 2 to 3 only swaps it
    // with b.
    form().Button16->click();
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, u"b"_s, u"new"_s, u"c"_s}));
    EXPECT_EQ(form().count_i, 3);
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("new"));
}

// The drop-down list's current entry follows the number the program shows, so the arrow
// keys step on from it.
TEST_F(RecordTest, ArrowKeysStepOnFromTheNumberShown)
{
    append(kSix);
    type(form().ComboBox2, QStringLiteral("1"));
    // Three steps from record 1 end at 4, which is entry 3 counted from zero.
    for (int k = 0; k < 3; ++k)
        form().Button7->click();
    ASSERT_EQ(form().ComboBox2->currentText(), QStringLiteral("4"));
    EXPECT_EQ(form().ComboBox2->currentIndex(), 3);
    // Opening and closing the list without a choice must neither load a record nor ask anything.
    form().ComboBox2->showPopup();
    EXPECT_EQ(form().ComboBox2->view()->currentIndex().row(), 3);
    form().ComboBox2->hidePopup();
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("r4"));
    EXPECT_TRUE(dialogs.calls().isEmpty());

    form().ComboBox2->setFocus();
    // The key steps from the list's current entry, not from the text. An entry left at the typed 1
    // would lead to 2 and not to 5.
    QTest::keyClick(form().ComboBox2, Qt::Key_Down);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("5"));
    EXPECT_EQ(form().count_i, 5);
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("r5"));

    // A refused number puts the entry back with the text.
    type(form().ComboBox2, QStringLiteral("9"));
    ASSERT_EQ(form().ComboBox2->currentText(), QStringLiteral("5"));
    // Up from 5 gives 4 only if the entry went back together with the text after 9 was refused.
    QTest::keyClick(form().ComboBox2, Qt::Key_Up);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("4"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("r4"));
}

// ---- failures part way through a command ---------------------------------------------

struct FailCase {
    const char* name;
    QPushButton* TForm1::*button;
    const char* fileName; // whose replacement fails ...
    int nth;              // ... the nth time in the command
    QStringList after;    // the records once the command is run again without the failure
};

class FailedCommand : public RecordTest, public ::testing::WithParamInterface<FailCase> {};

// Runs one command twice from the same start: first with one file replacement failing, then
// without. The first run has to leave no trace but a single error, or the second would give
// another order or count than c.after.
TEST_P(FailedCommand, IsReportedAndLeavesFilesFieldsAndBoxesAsTheyWere)
{
    const FailCase c = GetParam();
    QPushButton* button = form().*c.button;
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, QStringLiteral("1"));
    type(form().ComboBox3, QStringLiteral("3"));
    fill(QStringLiteral("mine"));
    const QByteArray table0 = table(), counter0 = counter();
    dialogs.clear();
    {
        int seen = 0;
        // The hook makes a step fail by returning true. The conditions are tested from left to
        // right, so seen goes up only for renames onto the named file, and nth = 2 picks the
        // second of those.
        test::Faults faults([&](io::Step step, const QString& path) {
            return step == io::Step::Rename &&
                   path.endsWith(u'/' + QString::fromLatin1(c.fileName)) && ++seen == c.nth;
        });
        // The hook refers to seen in this block, so both have to end here, before the command is
        // run again.
        button->click();
    }
    EXPECT_EQ(dialogs.errors().size(), 1);
    // A failure at either file has to leave both with their old bytes, even if one had already
    // been replaced.
    EXPECT_EQ(table(), table0);
    EXPECT_EQ(counter(), counter0);
    EXPECT_EQ(form().count_i, 1);
    // The draft must survive the failure, as it is stored nowhere else.
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("mine"));
    EXPECT_EQ(items(form().ComboBox3), numbers(3));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));

    // Nothing is left half done: the same command works now.
    dialogs.clear();
    button->click();
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(summaries(), c.after);
    // The counter has to equal the number of rows, whichever file failed the first time.
    EXPECT_EQ(counter(), QByteArray::number(c.after.size()) + "\r\n");
}

// Record 1, holding the draft in place of a, moved to 3. The result is the same for each point at
// which the move can fail.
const QStringList kMoved{u"b"_s, u"c"_s, u"mine"_s};

// A move replaces each file twice, first for the insert and then for the delete. With nth 1 the
// insert fails; with nth 2 it has already been written and must be undone, or the record would
// stand in the table twice. The delete cases lose the draft together with a, so b and c remain.
INSTANTIATE_TEST_SUITE_P(
    Points, FailedCommand,
    ::testing::Values(
        FailCase{
            "AppendTable", &TForm1::Button12, "set.csv", 1, {u"a"_s, u"b"_s, u"c"_s, u"mine"_s}},
        FailCase{"AppendCounter",
                 &TForm1::Button12,
                 "count.ini",
                 1,
                 {u"a"_s, u"b"_s, u"c"_s, u"mine"_s}},
        FailCase{"InsertTopCounter",
                 &TForm1::Button15,
                 "count.ini",
                 1,
                 {u"mine"_s, u"a"_s, u"b"_s, u"c"_s}},
        FailCase{"OverwriteTable", &TForm1::Button10, "set.csv", 1, {u"mine"_s, u"b"_s, u"c"_s}},
        FailCase{"DeleteTable", &TForm1::Button13, "set.csv", 1, {u"b"_s, u"c"_s}},
        FailCase{"DeleteCounter", &TForm1::Button13, "count.ini", 1, {u"b"_s, u"c"_s}},
        FailCase{"MoveInsertTable", &TForm1::Button16, "set.csv", 1, kMoved},
        FailCase{"MoveInsertCounter", &TForm1::Button16, "count.ini", 1, kMoved},
        FailCase{"MoveDeleteTable", &TForm1::Button16, "set.csv", 2, kMoved},
        FailCase{"MoveDeleteCounter", &TForm1::Button16, "count.ini", 2, kMoved}),
    vitaro::test::CaseName());

} // namespace

namespace vitaro::test {
namespace {

// A finding's record is shown in the record editor when the user asks for it from the list
// before an export; the export does not go on.
TEST_F(RecordTest, AFindingsRecordIsShownFromTheListBeforeAnExport)
{
    // The second record has no summary, which gives the check before the export something to find.
    append({QStringLiteral("一件目"), QString(), QStringLiteral("三件目")});
    // Starts on another tab, so that the change to the record editor's tab can be seen.
    form().PageControl1->setCurrentWidget(form().TabSheet1);
    dialogs.clear();
    // Answers the list of findings by asking for record 2, while the record appended last is 3.
    dialogs.answerFindingsShowRecord(2);
    form().Button3->click();

    ASSERT_EQ(dialogs.reviewedFindings().size(), 1);
    EXPECT_TRUE(dialogs.calls().isEmpty()); // no file dialog
    EXPECT_EQ(form().PageControl1->currentWidget(), form().TabSheet3);
    EXPECT_EQ(form().count_i, 2);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("2"));
    EXPECT_EQ(form().Edit5->text(), QString());
    // An empty summary alone could also mean a cleared editor; this field shows that record 2 was
    // really loaded.
    EXPECT_EQ(form().Edit7->text(), QStringLiteral("C++"));
}

} // namespace
} // namespace vitaro::test
