// One-line fields and caption input boxes never hold a line break: text pasted through the
// real clipboard, set by the program or answered in an input box keeps every character, with
// each line break as one space, and a saved sheet opens again field for field.

#include "CaseName.h"
#include "EditorFixture.h"
#include "editor/OneLineText.h"
#include "editor/QtDialogs.h"
#include "formats/LinesFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <deque>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// ---- the text of a one-line field ----------------------------------------------------

struct BreakCase {
    const char* name;
    QString given;
    QString kept;
};

class LineBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreak, BecomesOneSpace)
{
    const BreakCase c = GetParam();
    EXPECT_EQ(oneLine(c.given), c.kept);
    // The validator gives the same text, the cursor after the same character.
    OneLineValidator validator;
    QString input = c.given;
    int pos = int(c.given.size());
    EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable);
    EXPECT_EQ(input, c.kept);
    EXPECT_EQ(pos, c.kept.size());
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, LineBreak,
    ::testing::Values(
        BreakCase{"CrLf", QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        BreakCase{"Lf", QStringLiteral("a\nb"), QStringLiteral("a b")},
        BreakCase{"Cr", QStringLiteral("a\rb"), QStringLiteral("a b")},
        BreakCase{"LineSeparator", QStringLiteral("a\u2028b"), QStringLiteral("a b")},
        BreakCase{"ParagraphSeparator", QStringLiteral("a\u2029b"), QStringLiteral("a b")},
        // LF CR is two breaks; empty lines are kept as spaces.
        BreakCase{"LfCr", QStringLiteral("a\n\rb"), QStringLiteral("a  b")},
        BreakCase{"EmptyLines", QStringLiteral("\r\n\r\na\r\n"), QStringLiteral("  a ")},
        BreakCase{"NoBreak", QStringLiteral("東京都 新宿区"), QStringLiteral("東京都 新宿区")}),
    CaseName());

TEST(OneLineValidator, KeepsTheCursorAfterTheSameCharacter)
{
    OneLineValidator validator;
    QString input = QStringLiteral("a\r\nb\r\nc");
    int pos = 4; // after b
    validator.validate(input, pos);
    EXPECT_EQ(input, QStringLiteral("a b c"));
    EXPECT_EQ(pos, 3);
}

// ---- the window, through the real clipboard ----------------------------------------------

QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}

// Pastes with the user's key into whatever line edit has been selected.
void pasteInto(QLineEdit* edit, const QString& text)
{
    clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The scripted dialogs, except that each input box is Qt's own, into which the next text is
// pasted from the clipboard before OK is pressed.
class PastingDialogs : public ScriptedDialogs {
public:
    void pasteNext(const QString& text) { pastes_.push_back(text); }
    QStringList shown; // what each input box held when OK was pressed

    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override
    {
        if (pastes_.empty())
            return ScriptedDialogs::inputBox(caption, prompt, defaultText);
        const QString text = pastes_.front();
        pastes_.pop_front();
        QTimer::singleShot(0, [this, text] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* edit = dialog->findChild<QLineEdit*>()) {
                pasteInto(edit, text);
                shown << edit->text();
            }
            dialog->accept();
        });
        return qt_.inputBox(caption, prompt, defaultText);
    }

private:
    QtDialogs qt_;
    std::deque<QString> pastes_;
};

// A run of the program whose input boxes are Qt's own.
class PastedText : public EditorTest {
protected:
    PastingDialogs pasting;

    void start()
    {
        forms = std::make_unique<Forms>(pasting, tmp.path());
        form().show();
    }
    // The forms go before the dialogs they use.
    void TearDown() override { forms.reset(); }
};

TEST_F(PastedText, BecomesOneLineAndTheSavedSheetOpensFieldForField)
{
    start();
    clipboard()->setText(QStringLiteral("x\ny"));
    ASSERT_EQ(clipboard()->text(), QStringLiteral("x\ny")) << "no clipboard on this platform";

    TForm1& f = form();
    struct Paste {
        QLineEdit* edit;
        QString text;
        QString kept;
    };
    const Paste pastes[] = {
        {f.Edit2, QStringLiteral("職務経歴書\r\n（技術）"), QStringLiteral("職務経歴書 （技術）")},
        {f.Edit1, QStringLiteral("山田\n太郎"), QStringLiteral("山田 太郎")},
        {f.Edit8, QStringLiteral("東京都新宿区\r\n西新宿2-8-1\r\n"),
         QStringLiteral("東京都新宿区 西新宿2-8-1 ")},
        {f.Edit9, QStringLiteral("新宿\r駅"), QStringLiteral("新宿 駅")},
        {f.Edit3, QStringLiteral("東京大学\u2028工学部"), QStringLiteral("東京大学 工学部")},
        {f.Edit5, QStringLiteral("概\n要"), QStringLiteral("概 要")},
    };
    for (const Paste& p : pastes) {
        pasteInto(p.edit, p.text);
        EXPECT_EQ(p.edit->text(), p.kept) << p.edit->objectName().toStdString();
    }
    f.DateTimePicker1->setDate(QDate(1976, 6, 19));
    f.setSexText(QStringLiteral("女"));

    // A tab caption, and the role group title and a role label, through Qt's input box.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    pasting.pasteNext(QStringLiteral("資格\r\n免許"));
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::RightButton, {},
                      f.PageControl1->tabBar()->tabRect(0).center());
    f.CheckBox(3)->setChecked(true);
    pasting.pasteNext(QStringLiteral("担当\n範囲"));
    pasting.pasteNext(QStringLiteral("基本\r設計"));
    f.Button4->click();
    EXPECT_EQ(pasting.shown, (QStringList{QStringLiteral("資格 免許"), QStringLiteral("担当 範囲"),
                                          QStringLiteral("基本 設計")}));
    EXPECT_EQ(f.TabCaption(1), QStringLiteral("資格 免許"));
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("担当 範囲"));
    EXPECT_EQ(f.CheckBox(3)->text(), QStringLiteral("基本 設計"));

    // The field names, renamed by a double click through Qt's input box.
    const Paste renames[] = {
        {f.Label4, QStringLiteral("時\u2029期"), QStringLiteral("時 期")},
        {f.Label5, QStringLiteral("件\n名"), QStringLiteral("件 名")},
        {f.Label6, QStringLiteral("環\r\n境"), QStringLiteral("環 境")},
        {f.Label7, QStringLiteral("言\r語"), QStringLiteral("言 語")},
    };
    for (const Paste& p : renames) {
        pasting.pasteNext(p.text);
        QTest::mouseDClick(p.edit, Qt::LeftButton);
        EXPECT_EQ(p.edit->text(), p.kept) << p.edit->objectName().toStdString();
    }

    const QString doc = tmp.file(QStringLiteral("pasted.vtr"));
    pasting.answerSave(doc);
    f.Button2->click();
    ASSERT_TRUE(pasting.messages().isEmpty()) << pasting.messages().join(u'\n').toStdString();
    QMap<QString, QString> kept; // by control name; a record field is not part of the document
    for (const Paste& p : pastes) {
        if (p.edit != f.Edit5)
            kept.insert(p.edit->objectName(), p.kept);
    }
    for (const Paste& p : renames)
        kept.insert(p.edit->objectName(), p.kept);

    // A new run opens it: nothing cut, nothing shifted, the date and sex as they were.
    form().close();
    forms.reset();
    pasting.clear();
    start();
    pasting.answerOpen(doc);
    form().Button5->click();
    EXPECT_TRUE(pasting.messages().isEmpty()) << pasting.messages().join(u'\n').toStdString();
    EXPECT_TRUE(pasting.errors().isEmpty());
    TForm1& g = form();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const auto* again = g.findChild<QLineEdit*>(it.key());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->text(), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(g.DateTimePicker1->date(), QDate(1976, 6, 19));
    EXPECT_EQ(g.SexText(), QStringLiteral("女"));
    EXPECT_EQ(g.TabCaption(1), QStringLiteral("資格 免許"));
    EXPECT_EQ(g.TabCaption(2), QStringLiteral("所有技能"));
    EXPECT_EQ(g.GroupBox1->title(), QStringLiteral("担当 範囲"));
    EXPECT_EQ(g.CheckBox(3)->text(), QStringLiteral("基本 設計"));
    EXPECT_EQ(g.CheckBox(4)->text(), QStringLiteral("機能設計"));
}

// The program's own texts and an answer given without Qt's input box are one line too.
TEST_F(PastedText, SetTextAndScriptedAnswersAreOneLine)
{
    start();
    TForm1& f = form();
    f.Edit8->setText(QStringLiteral("一\r\n二"));
    EXPECT_EQ(f.Edit8->text(), QStringLiteral("一 二"));
    f.ComboBox2->setEditText(QStringLiteral("1\n"));
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("1 "));

    f.PageControl1->setCurrentWidget(f.TabSheet2);
    pasting.answerInput(QStringLiteral("所有\r\n技能"));
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::RightButton, {},
                      f.PageControl1->tabBar()->tabRect(1).center());
    EXPECT_EQ(f.TabCaption(2), QStringLiteral("所有 技能"));

    pasting.answerInput(QStringLiteral("範\u2029囲"));
    f.Button4->click();
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("範 囲"));
    // The labels file has its nine lines.
    EXPECT_EQ(lines::readLinesFile(f.AppDir + QStringLiteral("項目名.txt"))
                  .value_or(QStringList{})
                  .size(),
              9);
}

} // namespace
