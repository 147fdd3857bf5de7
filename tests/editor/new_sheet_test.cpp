/*
 * Checks New, both as the first show runs it and as Button8 starts it: the sheet's fields are
 * emptied, the working files are written afresh and the record spreadsheet is replaced.
 * expectEmptySheet() holds the one description of an empty sheet, and the tests use it after
 * success and after failures alike. The failure tests make a file or the spreadsheet fail and
 * check that the remaining steps still run. start() includes the first New, so a test that sets up
 * the folder or a fault for it must do so earlier.
 */
#include "EditorFixture.h"
#include "editor/ControlText.h"
#include "editor/RecordNumbers.h"
#include "formats/RoleLabelsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kInitFailed = QStringLiteral("初期化に失敗しました");

class NewSheet : public EditorTest {
protected:
    // Emptiness has two forms here: five line edits hold a single space, while three others are
    // really empty. The difference matters to code that compares the texts. The page control must
    // be visible as well, so this check is only valid after the window has been shown.
    void expectEmptySheet()
    {
        TForm1& f = form();
        for (QLineEdit* edit : {f.Edit2, f.Edit1, f.Edit8, f.Edit9, f.Edit3})
            EXPECT_EQ(edit->text(), QStringLiteral(" ")) << edit->objectName().toStdString();
        for (QLineEdit* edit : {f.Edit5, f.Edit6, f.Edit7})
            EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();
        EXPECT_EQ(f.SexText(), QString());
        // No entry is chosen in ComboBox1, whereas the two number boxes below must have lost their
        // entries too.
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        for (QComboBox* box : {f.ComboBox2, f.ComboBox3}) {
            EXPECT_EQ(box->count(), 0);
            EXPECT_EQ(box->currentText(), QString());
        }
        for (QPlainTextEdit* memo : {f.Memo1, f.Memo2, f.Memo3, f.Memo4, f.Memo5})
            EXPECT_EQ(memoText(memo), QString());
        for (QDateEdit* date : {f.DateTimePicker1, f.DateTimePicker2, f.DateTimePicker3})
            EXPECT_EQ(date->date(), kToday);
        const QStringList labels = rolelabels::defaultLabels();
        for (int n = 1; n <= 8; ++n) {
            // The boxes are numbered from 1 and the label list from 0, so box 8 takes labels[7].
            EXPECT_FALSE(f.CheckBox(n)->isChecked());
            EXPECT_EQ(f.CheckBox(n)->text(), labels[n - 1]);
        }
        EXPECT_TRUE(f.PageControl1->isVisible());
    }
};

TEST_F(NewSheet, FirstShowWritesTheEmptySheetsFiles)
{
    create();
    EXPECT_FALSE(form().PageControl1->isVisible());
    // The window is created with sample values, which differ from the empty sheet. That they are
    // gone after show() proves that the first show ran New.
    EXPECT_EQ(form().Edit2->text(), QStringLiteral("職務経歴書"));
    EXPECT_EQ(form().SexText(), QStringLiteral("男"));
    form().show();

    EXPECT_EQ(form().AppDir, appDir());
    EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), QByteArray());
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
    EXPECT_EQ(readAll(workFile(QStringLiteral("項目名.txt"))), QByteArray());
    expectEmptySheet();
    EXPECT_TRUE(form().sw);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    ASSERT_TRUE(form().records().application().isSet());
    EXPECT_FALSE(form().records().application()->hasQuit());
}

// The button asks about the changed sheet first (see unsaved_changes_test); いいえ drops it.
TEST_F(NewSheet, ButtonDropsTheSheetAfterTheAnswerNo)
{
    start();
    TForm1& f = form();
    f.Edit1->setText(QStringLiteral("山田太郎"));
    f.Memo1->setPlainText(QStringLiteral("基本情報技術者"));
    f.setSexText(QStringLiteral("女"));
    f.CheckBox(3)->setChecked(true);
    f.CheckBox(3)->setText(QStringLiteral("設計"));
    // Gives the number box two entries, to agree with the count of 2 and the two rows written
    // below, so that there is a filled table to drop.
    offerRecordNumbers(f.ComboBox2, 2);
    writeAll(workFile(QStringLiteral("count.ini")), "2\r\n");
    writeAll(workFile(QStringLiteral("set.csv")), "a,b\r\nc,d\r\n");
    // Holding the old application makes both checks possible: that it has quit, and that the
    // window now uses another one.
    const xl::AppRef before = form().records().application();

    dialogs.answerQuestion(Answer::No);
    f.Button8->click();

    expectEmptySheet();
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
    EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), QByteArray());
    EXPECT_TRUE(before->hasQuit());
    EXPECT_FALSE(form().records().application() == before);
    EXPECT_EQ(dialogs.questions(),
              QStringList{QStringLiteral("経歴書は保存されていません。保存しますか？")});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Tab captions, field labels and the role group's title and state are settings, not sheet content,
// so New must not reset them. The check box texts differ: expectEmptySheet() wants those back at
// their defaults.
TEST_F(NewSheet, LeavesSettingsAndOtherFilesAloneAndNoRecordCurrent)
{
    start();
    TForm1& f = form();
    f.setTabCaption(1, QStringLiteral("免許"));
    f.Label4->setText(QStringLiteral("時期"));
    f.Label8->setText(QStringLiteral("詳細"));
    f.GroupBox1->setTitle(QStringLiteral("役割"));
    f.setRoleGroupShown(false);
    f.count_i = 7;
    writeAll(workFile(QStringLiteral("資格.txt")), "keep");
    QDir().mkpath(workFile(QStringLiteral("save")));

    // Calls the handler itself instead of clicking the button, so no answer about unsaved changes
    // has to be queued.
    f.Button8Click();

    EXPECT_EQ(f.TabCaption(1), QStringLiteral("免許"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("時期"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("詳細"));
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("役割"));
    EXPECT_FALSE(f.RoleGroupShown());
    // isHidden() tells whether the button itself was hidden; isVisible() would also be false
    // merely because its page is not in front.
    EXPECT_TRUE(f.Button4->isHidden());
    EXPECT_EQ(f.count_i, 0); // no record is current in the empty table
    EXPECT_EQ(readAll(workFile(QStringLiteral("資格.txt"))), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(workFile(QStringLiteral("save"))).isDir());
}

// The folder is filled before start(), as an earlier run might have left it. New empties the table
// it owns but neither clears the folder nor touches a file it does not know.
TEST_F(NewSheet, LeftOverWorkingFolderIsReused)
{
    QDir().mkpath(appDir());
    writeAll(workFile(QStringLiteral("set.csv")), "old,row\r\n");
    writeAll(workFile(QStringLiteral("other.txt")), "left over");
    start();
    EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), QByteArray());
    EXPECT_EQ(readAll(workFile(QStringLiteral("other.txt"))), QByteArray("left over"));
}

// A file occupies the folder's path, so nothing can be created below it. The failures are reported
// one by one, and the fields are emptied all the same.
TEST_F(NewSheet, WorkingFolderThatIsAFileGivesThreeMessages)
{
    writeAll(tmp.file(QStringLiteral("temp")), "a file where the folder should be");
    start();
    EXPECT_EQ(dialogs.messages(), QStringList(3, kInitFailed));
    expectEmptySheet();
}

TEST_F(NewSheet, EachFailedWriteIsReportedAndTheNextGoesOn)
{
    start();
    dialogs.clear();
    form().Edit1->setText(QStringLiteral("x"));
    {
        // Only the record table fails.
        Faults faults([](io::Step step, const QString& path) {
            // contains() also matches a longer name built around set.csv, such as that of a
            // temporary file. count.ini never matches, so its write goes through.
            return step == io::Step::Create && path.contains(QStringLiteral("set.csv"));
        });
        form().Button8Click();
    }
    EXPECT_EQ(dialogs.messages(), QStringList{kInitFailed});
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
    expectEmptySheet();
}

TEST_F(NewSheet, RecordSpreadsheetThatCannotStartIsReportedAndNewGoesOn)
{
    // The window is created before the fault is set, so only what the first show does can fail.
    create();
    {
        CannotStart cannotStart;
        form().show();
    }
    // The first show's start and New's start each report it.
    EXPECT_EQ(dialogs.messages(), QStringList(2, QStringLiteral("Excelを起動できません")));
    EXPECT_FALSE(form().records().application().isSet());
    expectEmptySheet();
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
}

} // namespace
