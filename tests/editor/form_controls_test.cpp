/*
 * Checks the controls of the main window, both as they stand at the start and as code drives them.
 * A table of controls feeds one parameterised test that compares class, caption, hint and
 * accessible name, while the other tests cover the start state, values written and read back, and
 * the Tab order. Every test calls create() or start() before it touches form(), and gtest gives
 * each case its own fixture object. The table test finds controls by object name; the others use
 * the members and setters of TForm1.
 */
#include "EditorFixture.h"
#include "editor/ControlText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string_view>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// One named control: its kind, the text it shows, its hint and its accessible name.
struct Control {
    // Object name that findChild() looks up.
    const char* name;
    // Compared as a string with the class name in the meta object, so it must be spelt exactly as
    // Qt spells it.
    const char* kind;   // the Qt class
    // An empty string is not the same as nullptr: u"" demands that the control shows no text,
    // nullptr skips the check.
    const char16_t* caption; // button or group caption, initial text of an edit; nullptr: none
    // With nullptr the tool tip must be empty, but the accessible description is left unchecked.
    const char16_t* hint;    // nullptr: no hint
    const char16_t* accessibleName; // nullptr: not checked
    // The default lets rows without a shortcut stop after five values.
    const char16_t* key = nullptr;  // a record command's key, which its tool tip names
};

// Each row becomes one test case. Label4 to Label8 are line edits here, so their caption is the
// text in the edit. A mnemonic mark such as the & in BitBtn1's caption is part of the expected
// text, because QAbstractButton::text() returns it.
const Control kControls[] = {
    {"Panel1", "QFrame", nullptr, nullptr, u"ヘッダー"},
    {"Edit2", "QLineEdit", u"職務経歴書", u"経歴書のタイトルを入力します。", u"タイトル"},
    {"Edit1", "QLineEdit", u"", u"経歴書に表示するお名前を入力します。", u"名前"},
    {"DateTimePicker1", "QDateEdit", nullptr, u"生年月日を記入します。", u"生年月日"},
    {"ComboBox1", "QComboBox", nullptr, u"性別を記入します。", u"性別"},
    {"Edit3", "QLineEdit", u"", u"最終学歴を記入します。", u"最終学歴"},
    {"Edit8", "QLineEdit", u"", u"住所をに記入します。", u"住所"},
    {"Edit9", "QLineEdit", u"", u"最寄り駅を記入します。", u"最寄駅"},
    {"GroupBox2", "QGroupBox", u"メニュー", nullptr, nullptr},
    {"Button8", "QPushButton", u"新規作成", u"経歴書を新しく作ります。", nullptr},
    {"Button5", "QPushButton", u"経歴書を開く", u"既存の経歴書を開きます。", nullptr},
    {"Button2", "QPushButton", u"経歴書を保存", u"編集中の経歴書を保存します。", nullptr},
    {"Button3", "QPushButton", u"経歴書を出力", u"計r適所をExcelに変換します。", nullptr},
    {"Button9", "QPushButton", u"バージョン情報", u"バージョン、著作権情報を表示します。", nullptr},
    {"BitBtn1", "QPushButton", u"閉じる(&C)", u"ヴィタロ！を終了します。", nullptr},
    {"PageControl1", "QTabWidget", nullptr, u"右クリックで編集できます。", nullptr},
    {"TabSheet1", "QWidget", nullptr, nullptr, nullptr},
    {"TabSheet2", "QWidget", nullptr, nullptr, nullptr},
    {"TabSheet3", "QWidget", nullptr, nullptr, nullptr},
    {"TabSheet4", "QWidget", nullptr, nullptr, nullptr},
    {"TabSheet5", "QWidget", nullptr, nullptr, nullptr},
    {"Memo1", "QPlainTextEdit", nullptr, u"視覚の詳細を入力します。", u"資格"},
    {"Memo2", "QPlainTextEdit", nullptr, u"所有技能の詳細を入力します。", u"所有技能"},
    {"Memo4", "QPlainTextEdit", nullptr, u"自己アピールを入力します。", u"自己アピール"},
    {"Memo5", "QPlainTextEdit", nullptr, u"職歴を入力します。", u"職歴"},
    {"Panel2", "QFrame", nullptr, u"操作パネルです。", nullptr},
    {"Button14", "QPushButton", u"新規経歴", u"経歴を新規に作ります。", nullptr, u"Ctrl+Shift+N"},
    {"Button15", "QPushButton", u"先頭に挿入", u"先頭に経歴を挿入します。", nullptr, u"Ctrl+Shift+T"},
    {"Button1", "QPushButton", u"挿入", u"今いる位置に経歴を挿入します。", nullptr, u"Ctrl+Shift+I"},
    {"Button12", "QPushButton", u"最後尾に追加", u"末尾に経歴を挿入します。’", nullptr, u"Ctrl+Shift+B"},
    {"Button10", "QPushButton", u"上書", u"編集中の経歴を上書きします", nullptr, u"Ctrl+Return"},
    {"Button13", "QPushButton", u"削除", u"編集中の経歴を削除します。", nullptr, u"Ctrl+Shift+D"},
    {"Button6", "QPushButton", u"手前の経歴", u"手前の経歴に移動します。", nullptr, u"Alt+Left"},
    {"Button7", "QPushButton", u"後ろの経歴", u"後の経歴に移動します。", nullptr, u"Alt+Right"},
    {"Button16", "QPushButton", u"指定位置に移動", u"指定した位置に経歴を移動します。", nullptr, u"Ctrl+Shift+M"},
    {"Button11", "QPushButton", u"チェックボックス無効化",
     u"チェックリスト（担当範囲）の表示/非表示を切り替えます。", nullptr},
    {"ComboBox3", "QComboBox", nullptr, u"移動したい経歴の場所を入力します。", u"指定位置に移動"},
    {"Panel3", "QFrame", nullptr, u"入力パネルです。", nullptr},
    {"ComboBox2", "QComboBox", nullptr, u"指定した番号の経歴に移動出来ます。", u"NO:"},
    {"Label4", "QLineEdit", u"期間", u"「期間」の名前を変更できます。", nullptr},
    {"Label5", "QLineEdit", u"概要", u"「概要」の名前を変更できます。", nullptr},
    {"Label6", "QLineEdit", u"OS", u"「OS」の名称を変更できます。", nullptr},
    {"Label7", "QLineEdit", u"言語", u"「言語」の名称を変更できます。", nullptr},
    {"Label8", "QLineEdit", u"概要詳細", u"「概要詳細」を編集できます。", nullptr},
    {"DateTimePicker2", "QDateEdit", nullptr, u"経歴の開始年月日を入力します。", u"期間（開始）"},
    {"DateTimePicker3", "QDateEdit", nullptr, u"経歴の修了年月日を入力します。", u"期間（終了）"},
    {"Edit5", "QLineEdit", u"", u"経歴の名称を入力します。", u"概要"},
    {"Edit6", "QLineEdit", u"", u"使用した環境を入力します。", u"OS"},
    {"Edit7", "QLineEdit", u"", u"使用した言語を入力します。", u"言語"},
    {"GroupBox1", "QGroupBox", u"担当範囲", u"該当する担当範囲にチェックを入れます。", nullptr},
    {"CheckBox1", "QCheckBox", u"調査分析", nullptr, nullptr},
    {"CheckBox2", "QCheckBox", u"業務管理", nullptr, nullptr},
    {"CheckBox3", "QCheckBox", u"基本設計", nullptr, nullptr},
    {"CheckBox4", "QCheckBox", u"機能設計", nullptr, nullptr},
    {"CheckBox5", "QCheckBox", u"詳細設計", nullptr, nullptr},
    {"CheckBox6", "QCheckBox", u"製造", nullptr, nullptr},
    {"CheckBox7", "QCheckBox", u"試験", nullptr, nullptr},
    {"CheckBox8", "QCheckBox", u"訓練・教育", nullptr, nullptr},
    {"Button4", "QPushButton", u"担当範囲の各項目名の編集",
     u"担当範囲の名前（名称）を変更し、適切な名前に変えます。", nullptr},
    {"Memo3", "QPlainTextEdit", nullptr, u"経歴の詳細を入力します。", u"概要詳細"},
};

// A null pointer gives a null QString, which compares equal to an empty one; the tool tip check
// relies on this for rows without a hint.
QString str(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// Goes by base class, so push buttons and check boxes share the first branch.
QString shownText(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Other kinds, such as memos, combo boxes and dates, have no caption here; their rows must
    // leave it nullptr, as a non-empty one would never match.
    return {};
}

class Controls : public EditorTest, public ::testing::WithParamInterface<Control> {
protected:
    void SetUp() override { create(); }
};

TEST_P(Controls, NameKindCaptionHintAndAccessibility)
{
    const Control c = GetParam();
    // The search is recursive, so controls nested in panels, groups and tab pages are found from
    // the form.
    auto* w = form().findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(w, nullptr);
    // The kind itself, or for a memo the memo that can hold its text until shown, or for a
    // date the box that takes a date as typed.
    const bool memo = std::string_view(c.kind) == "QPlainTextEdit";
    const bool date = std::string_view(c.kind) == "QDateEdit";
    // className() gives the most derived class with its namespace, so a plain QPlainTextEdit or
    // QDateEdit in these places fails.
    EXPECT_STREQ(w->metaObject()->className(),
                 memo ? "vitaro::MemoEdit" : date ? "vitaro::DateBox" : c.kind);
    // For memos and dates this adds that the subclass still derives from the Qt class named in the
    // row.
    EXPECT_TRUE(w->inherits(c.kind));
    if (c.caption) {
        EXPECT_EQ(shownText(w), str(c.caption));
    }
    // Runs for every row. Button6, for example, must show its hint followed by （Alt+Left） in
    // full-width brackets.
    EXPECT_EQ(w->toolTip(), c.key ? str(c.hint) + u'（' + str(c.key) + u'）' : str(c.hint));
    // The description holds the hint alone, without the key that the tool tip adds.
    if (c.hint) {
        EXPECT_EQ(w->accessibleDescription(), str(c.hint));
    }
    if (c.accessibleName) {
        EXPECT_EQ(w->accessibleName(), str(c.accessibleName));
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Controls, ::testing::ValuesIn(kControls),
                         vitaro::test::CaseName());

using Form = EditorTest;

TEST_F(Form, WindowCaptionTabsAndInitialState)
{
    create();
    TForm1& f = form();
    // The caption with Qt's place for the modified mark, which shows as "*" on a changed
    // sheet and as nothing otherwise (unsaved_changes_test checks the title shown).
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ヴィタロ！　（職務経歴書生成アプリケーション）[*]"));
    const QStringList tabs = {QStringLiteral("資格"), QStringLiteral("所有技能"),
                              QStringLiteral("案件内容"), QStringLiteral("自己アピール"),
                              QStringLiteral("職歴")};
    // TabCaption() counts from 1 and the list from 0, so TabCaption(3) is compared with tabs[2],
    // 案件内容.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(f.TabCaption(n), tabs[n - 1]);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet3);
    // isHidden() asks about the widget's own state; a child merely waiting for its parent to be
    // shown would not count as hidden.
    EXPECT_TRUE(f.PageControl1->isHidden());
    EXPECT_EQ(f.DateTimePicker1->date(), kToday);
    EXPECT_EQ(f.DateTimePicker1->displayFormat(), QStringLiteral("yyyy/MM/dd"));
    EXPECT_TRUE(f.DateTimePicker1->calendarPopup());
    EXPECT_FALSE(f.ComboBox1->isEditable());
    EXPECT_TRUE(f.ComboBox2->isEditable());
    EXPECT_EQ(f.ComboBox2->count(), 0);
    EXPECT_EQ(f.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(f.Memo3->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Holds for a null string and for an empty one, since QString compares them as equal.
    EXPECT_EQ(f.CSV_No, QString());
    EXPECT_EQ(f.CSV_No2, QString());
}

// setText() emits textChanged but not textEdited, so the accessible names have to follow changes
// made by code as well as typing.
TEST_F(Form, AccessibleNamesFollowTheFieldNameBoxes)
{
    create();
    form().Label5->setText(QStringLiteral("案件名"));
    form().Label4->setText(QStringLiteral("時期"));
    form().Label8->setText(QStringLiteral("詳細"));
    EXPECT_EQ(form().Edit5->accessibleName(), QStringLiteral("案件名"));
    // The box gives only the stem: 時期 from Label4 becomes 時期（開始） for the start date.
    EXPECT_EQ(form().DateTimePicker2->accessibleName(), QStringLiteral("時期（開始）"));
    EXPECT_EQ(form().Memo3->accessibleName(), QStringLiteral("詳細"));
}

struct SexCase {
    const char* name;
    const char16_t* given;
    // Expected current index; -1 means that no entry is chosen.
    int index;
    // What SexText() returns, which is empty when the given text matches no entry.
    const char16_t* reads;
};

class SexBox : public EditorTest, public ::testing::WithParamInterface<SexCase> {};

TEST_P(SexBox, OnlyTheTwoEntriesCanBeChosen)
{
    create();
    const SexCase c = GetParam();
    form().setSexText(str(c.given));
    EXPECT_EQ(form().ComboBox1->currentIndex(), c.index);
    EXPECT_EQ(form().SexText(), str(c.reads));
}

// 男 is entry 0 and 女 entry 1. The match is exact: 男 with a trailing blank selects nothing and
// reads back as empty, not as the text given.
INSTANTIATE_TEST_SUITE_P(
    Texts, SexBox,
    ::testing::Values(SexCase{"Female", u"女", 1, u"女"}, SexCase{"Male", u"男", 0, u"男"},
                      SexCase{"Empty", u"", -1, u""}, SexCase{"Other", u"その他", -1, u""},
                      SexCase{"WithBlank", u"男 ", -1, u""}),
    vitaro::test::CaseName());

struct MemoCase {
    const char* name;
    const char16_t* given;
    const char16_t* reads;
};

class MemoText : public EditorTest, public ::testing::WithParamInterface<MemoCase> {};

// Whatever kind of break goes in through setText(), text() must return CR LF.
TEST_P(MemoText, LinesAreSeparatedByCrLf)
{
    create();
    const MemoCase c = GetParam();
    form().setText(RecordEditor::Text::Memo3, str(c.given));
    EXPECT_EQ(form().text(RecordEditor::Text::Memo3), str(c.reads));
}

// A lone LF or CR becomes one CR LF, and an existing CR LF is not doubled. Trailing breaks and
// empty lines survive. The no-break space is a case of its own because
// QPlainTextEdit::toPlainText() turns it into an ordinary space.
INSTANTIATE_TEST_SUITE_P(
    Texts, MemoText,
    ::testing::Values(MemoCase{"CrLf", u"a\r\nb", u"a\r\nb"}, MemoCase{"LoneLf", u"a\nb", u"a\r\nb"},
                      MemoCase{"LoneCr", u"a\rb", u"a\r\nb"},
                      MemoCase{"TrailingBreak", u"a\r\n", u"a\r\n"},
                      MemoCase{"EmptyLines", u"\r\n\r\nx", u"\r\n\r\nx"},
                      MemoCase{"NoBreakSpaceKept", u"a\u00a0b", u"a\u00a0b"},
                      MemoCase{"Empty", u"", u""}),
    vitaro::test::CaseName());

// Writes through the RecordEditor setters and checks the widget itself, so a setter wired to the
// wrong control fails.
TEST_F(Form, RecordEditorReachesTheRecordControls)
{
    create();
    TForm1& f = form();
    f.setDate(RecordEditor::Date::DateTimePicker3, QDate(1976, 6, 19));
    EXPECT_EQ(f.DateTimePicker3->date(), QDate(1976, 6, 19));
    f.setText(RecordEditor::Text::Edit6, QStringLiteral("Linux"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("Linux"));
    // The number is the one in the control's name: 8 is CheckBox8, the last box.
    f.setChecked(8, true);
    EXPECT_TRUE(f.CheckBox8->isChecked());
    EXPECT_TRUE(f.checked(8));
#ifdef QT_NO_DEBUG
    // A box that does not exist is a programming error, asserted in debug builds; in others it
    // reads as not ticked.
    EXPECT_FALSE(f.checked(9));
#endif
}

TEST_F(Form, TabKeyFollowsTheLayout)
{
    start();
    TForm1& f = form();
    // QApplication::focusWidget() reports a widget only while one of the application's windows is
    // active.
    QApplication::setActiveWindow(&f);
    // The order is that of the layout, not of the numbers in the names. The first entry is where
    // the walk starts, so thirteen entries take twelve key presses.
    const QList<QWidget*> expected = {f.Edit2,   f.Edit1,   f.DateTimePicker1, f.ComboBox1,
                                      f.Edit8,   f.Edit9,   f.Edit3,           f.Button8,
                                      f.Button3, f.Button5, f.Button9,         f.Button2,
                                      f.BitBtn1};
    f.Edit2->setFocus();
    // Each press goes to the widget that really has the focus, not to the expected one, so after a
    // mismatch the walk goes on from where the focus landed.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now, expected[i]) << "after " << expected[i - 1]->objectName().toStdString();
    }
}

} // namespace
