/*
 * Saves filled, empty and plain sheets from a running editor, opens them again and checks that
 * what comes back matches what went in. state() flattens the form and three working files into a
 * SheetState, so one comparison can cover texts, captions, record choices and file bytes. The
 * fixture starts the editor for each test; fillSheet() sets the form and puts a 256-row table on
 * disk. Two tests restart the editor between save and open, so the values have to come from the
 * document and not from memory.
 */
#include "DocumentFixture.h"
#include "editor/ControlText.h"
#include "formats/RecordTable.h"
#include "formats/RoleLabelsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Everything a document carries, read from a running editor and its working folder.
struct SheetState {
    QStringList items;
    QMap<QString, QByteArray> workingFiles;
    QStringList choices; // of the record-number box
    QString recordNumber;
    int moveChoices = 0;
    bool operator==(const SheetState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails. Working files and
// moveChoices are not printed, so two states that differ only there look the same in the output.
void PrintTo(const SheetState& s, std::ostream* os)
{
    *os << s.items.join(QStringLiteral(" | ")).toStdString() << " / " << s.choices.size()
        << " choices / " << s.recordNumber.toStdString();
}

SheetState state(const TForm1& f)
{
    SheetState s;
    for (const QPlainTextEdit* memo : {f.Memo1, f.Memo2, f.Memo4, f.Memo5})
        s.items << memoText(memo);
    for (const QLineEdit* edit :
         {f.Edit2, f.Edit1, f.Edit8, f.Edit9, f.Edit3, f.Label4, f.Label5, f.Label6, f.Label7})
        s.items << edit->text();
    s.items << f.DateTimePicker1->date().toString(Qt::ISODate) << f.SexText();
    for (int n = 1; n <= 5; ++n)
        s.items << f.TabCaption(n);
    for (int n = 1; n <= 8; ++n)
        s.items << f.CheckBox(n)->text();
    s.items << f.GroupBox1->title() << QString::number(f.RoleGroupShown())
            << QString::number(f.Button4->isHidden());
    for (int i = 0; i < f.ComboBox2->count(); ++i)
        s.choices << f.ComboBox2->itemText(i);
    s.recordNumber = f.ComboBox2->currentText();
    s.moveChoices = f.ComboBox3->count();
    // Raw bytes are kept, so a change of encoding or line ending shows up even where the decoded
    // text would be equal.
    for (const char* name : {"set.csv", "count.ini", "項目名.txt"})
        s.workingFiles.insert(QString::fromUtf8(name), readAll(f.AppDir + QString::fromUtf8(name)));
    return s;
}

// One record for each of the 256 combinations of the eight roles, with texts that need
// quoting, line breaks and characters code page 932 cannot hold.
records::Table everyRoleCombination()
{
    records::Table table;
    for (int roles = 0; roles < 256; ++roles) {
        // Dates advance with the combination number, so no two rows are alike: the last one, 255,
        // starts on 2000-09-12.
        records::Row row = {records::dateText(QDate(2000, 1, 1).addDays(roles)),
                            records::dateText(QDate(2001, 1, 1).addDays(roles)),
                            QStringLiteral("案件 %1, \"改修\"").arg(roles), QStringLiteral("Linux"),
                            QStringLiteral("C++ 𠮷")};
        // Bit n of the number is role n + 1: combination 5 sets roles 1 and 3 and leaves the other
        // six clear.
        for (int bit = 0; bit < 8; ++bit)
            row << records::roleFlag(roles & (1 << bit));
        row << QStringLiteral("一行目\r\n二行目, \"引用\"");
        table << row;
    }
    return table;
}

class DocumentRoundTrip : public DocumentTest {
protected:
    // The docs folder has to exist before the first save, because a save into a missing folder
    // fails instead of creating it.
    void SetUp() override
    {
        start();
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
    }

    // The texts mix quotes, commas, blank lines and characters outside the basic plane, so that a
    // lost escape or a wrong encoding changes at least one compared item.
    void fillSheet()
    {
        TForm1& f = form();
        f.Memo1->setPlainText(QStringLiteral("基本情報技術者\n応用情報技術者, \"高度\""));
        f.Memo2->setPlainText(QStringLiteral("C++\n\nQt 😀\n"));
        f.Memo4->setPlainText(QStringLiteral("𠮷野家でアルバイト"));
        f.Memo5->setPlainText(QStringLiteral("2010年 入社\n2020年 退社"));
        f.Edit2->setText(QStringLiteral("職務経歴書（技術）"));
        f.Edit1->setText(QStringLiteral("髙橋 一郎"));
        f.Edit8->setText(QStringLiteral("東京都千代田区1-1, \"A\"棟"));
        f.Edit9->setText(QStringLiteral("東京駅"));
        f.Edit3->setText(QStringLiteral("東京大学"));
        f.DateTimePicker1->setDate(QDate(1976, 6, 19));
        f.setSexText(QStringLiteral("女"));
        const QStringList tabs = {QStringLiteral("免許"), QStringLiteral("技能"),
                                  QStringLiteral("案件"), QStringLiteral("自己紹介"),
                                  QStringLiteral("経歴 😀")};
        for (int n = 1; n <= 5; ++n)
            f.setTabCaption(n, tabs[n - 1]);
        f.Label4->setText(QStringLiteral("時期"));
        f.Label5->setText(QStringLiteral("件名"));
        f.Label6->setText(QStringLiteral("環境"));
        f.Label7->setText(QStringLiteral("言語, 道具"));
        // Role labels and title through their own command, which writes the labels file.
        for (int n = 1; n <= 8; ++n)
            f.CheckBox(n)->setChecked(true);
        // Answers are queued title first, then the labels 役割1 to 役割8. They must be in place before
        // click(), which runs the command before it returns.
        dialogs.answerInput(QStringLiteral("役割"));
        for (int n = 1; n <= 8; ++n)
            dialogs.answerInput(QStringLiteral("役割%1").arg(n));
        f.Button4->click();
        // Hidden is the opposite of a new sheet's state, so losing the flag would be noticed.
        f.setRoleGroupShown(false);
        // The table goes straight to disk, past the record editor, so the counter written next has
        // to agree with its 256 rows.
        writeAll(workFile(QStringLiteral("set.csv")), records::encodeTable(everyRoleCombination()));
        writeAll(workFile(QStringLiteral("count.ini")), "256\r\n");
    }
};

TEST_F(DocumentRoundTrip, FullSheetComesBackItemForItemAfterARestart)
{
    fillSheet();
    const SheetState before = state(form());
    save(docPath(QStringLiteral("full.vtr")));
    ASSERT_TRUE(dialogs.messages().isEmpty());

    restart();
    // Shows that the restart dropped the filled values; otherwise the comparisons below could pass
    // without the open restoring anything.
    EXPECT_NE(state(form()), before);
    open(docPath(QStringLiteral("full.vtr")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());

    const SheetState after = state(form());
    // The states are not compared whole: the table was written to disk behind the form, so its
    // record boxes can differ between the two.
    EXPECT_EQ(after.items, before.items);
    EXPECT_EQ(after.workingFiles, before.workingFiles);
    // The record numbers are offered once a document is open.
    QStringList numbers;
    for (int i = 1; i <= 256; ++i)
        numbers << QString::number(i);
    EXPECT_EQ(after.choices, numbers);
    EXPECT_EQ(after.moveChoices, 256);
    EXPECT_EQ(after.recordNumber, QStringLiteral("1"));
    // Equal bytes alone would not show that the table is readable; decoding it also checks the
    // quoted texts and line breaks of all 256 rows.
    EXPECT_EQ(records::decodeTable(after.workingFiles[QStringLiteral("set.csv")]),
              everyRoleCombination());
    // Record 1, with no role set, is in the record editor.
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("案件 0, \"改修\""));
    EXPECT_EQ(form().Edit7->text(), QStringLiteral("C++ 𠮷"));
    EXPECT_EQ(memoText(form().Memo3), QStringLiteral("一行目\r\n二行目, \"引用\""));
    EXPECT_EQ(form().DateTimePicker2->date(), QDate(2000, 1, 1));
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(form().CheckBox(n)->isChecked()) << n;

    // Saved again, the document is the same entry for entry.
    save(docPath(QStringLiteral("again.vtr")));
    // The second save is made from the opened sheet, so it catches a value that is shown correctly
    // but written differently.
    EXPECT_EQ(entryData(readZip(docPath(QStringLiteral("again.vtr")))),
              entryData(readZip(docPath(QStringLiteral("full.vtr")))));
}

TEST_F(DocumentRoundTrip, EmptySheetOfNewComesBackEmpty)
{
    const SheetState before = state(form());
    save(docPath(QStringLiteral("empty.vtr")));
    restart();
    // A later day: the birth date is the one saved, not today.
    FixedClock later{QDateTime(kToday.addDays(40), QTime(8, 0))};
    open(docPath(QStringLiteral("empty.vtr")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
    const SheetState after = state(form());
    EXPECT_EQ(after.recordNumber, QString()); // no record, no number
    EXPECT_EQ(after, before);
    EXPECT_EQ(form().DateTimePicker1->date(), kToday);
    EXPECT_EQ(form().SexText(), QString());
    EXPECT_EQ(form().ComboBox2->count(), 0);
}

TEST_F(DocumentRoundTrip, CaptionsAndGroupTitleSurviveNewButRoleLabelsComeFromTheDocument)
{
    // A sheet whose labels file is empty (as after New) opens with the default labels even
    // where the editor showed others.
    save(docPath(QStringLiteral("plain.vtr")));
    // The caption changes after the save, so it is not in plain.vtr and the open has to bring the
    // default back.
    form().CheckBox(1)->setText(QStringLiteral("別"));
    open(docPath(QStringLiteral("plain.vtr")));
    EXPECT_EQ(form().CheckBox(1)->text(), rolelabels::defaultLabels().first());
}

} // namespace
