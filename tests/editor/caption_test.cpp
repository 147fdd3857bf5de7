#include "EditorFixture.h"
#include "editor/CommandActions.h"
#include "editor/SheetChanges.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kRoleFile = QStringLiteral("項目名.txt");

QString itemPrompt(const QString& old)
{
    return QStringLiteral("元の項目名：") + old + QStringLiteral("\r新しい項目名：");
}

class Captions : public EditorTest {
protected:
    void SetUp() override
    {
        start();
        dialogs.clear();
    }
    QList<ScriptedDialogs::Call> inputs() const
    {
        QList<ScriptedDialogs::Call> out;
        for (const auto& c : dialogs.calls())
            if (c.kind == ScriptedDialogs::Call::Input)
                out << c;
        return out;
    }
    QStringList storedLabels() const
    {
        return lines::readLinesFile(workFile(kRoleFile)).value_or(QStringList{QStringLiteral("?")});
    }
};

TEST_F(Captions, WithNoRoleTickedOnlyTheTitleIsAskedAndNineLinesWritten)
{
    dialogs.answerInput(QStringLiteral("役割"));
    form().Button4->click();

    const auto asked = inputs();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].caption, QStringLiteral("タイトルの編集"));
    EXPECT_EQ(asked[0].text, QStringLiteral("元のタイトル：担当範囲\r新しいタイトル："));
    EXPECT_EQ(asked[0].defaultText, QStringLiteral("担当範囲"));
    EXPECT_EQ(form().GroupBox1->title(), QStringLiteral("役割"));
    const QStringList expected = rolelabels::defaultLabels() << QStringLiteral("役割");
    EXPECT_EQ(readAll(workFile(kRoleFile)), lines::encodeLinesFile(expected));
}

TEST_F(Captions, OnlyTickedRolesAreAskedInOrder)
{
    form().CheckBox(2)->setChecked(true);
    form().CheckBox(5)->setChecked(true);
    dialogs.answerInput(QStringLiteral("担当"));
    dialogs.answerInput(QStringLiteral("管理"));
    dialogs.answerInput(QString()); // an emptied label is stored as an empty line
    form().Button4Click();

    const auto asked = inputs();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].caption, QStringLiteral("項目の編集"));
    EXPECT_EQ(asked[1].text, itemPrompt(QStringLiteral("業務管理")));
    EXPECT_EQ(asked[1].defaultText, QStringLiteral("業務管理"));
    EXPECT_EQ(asked[2].text, itemPrompt(QStringLiteral("詳細設計")));
    EXPECT_EQ(form().CheckBox(2)->text(), QStringLiteral("管理"));
    EXPECT_EQ(form().CheckBox(5)->text(), QString());
    EXPECT_TRUE(form().CheckBox(2)->isChecked()); // ticks stay

    QStringList expected = rolelabels::defaultLabels();
    expected[1] = QStringLiteral("管理");
    expected[4] = QString();
    expected << QStringLiteral("担当");
    EXPECT_EQ(storedLabels(), expected);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Answers that change nothing leave the sheet as it was: no file written, no change marked.
TEST_F(Captions, CancellingEveryBoxChangesNothing)
{
    const QString labels = workFile(kRoleFile);
    const bool existed = QFileInfo::exists(labels);
    const QByteArray before = existed ? readAll(labels) : QByteArray();
    form().CheckBox(1)->setChecked(true);
    form().changes().markUnchanged();
    dialogs.cancelInput();
    dialogs.cancelInput();
    form().commands().trigger(Command::EditRoleLabels);
    EXPECT_EQ(form().CheckBox(1)->text(), QStringLiteral("調査分析"));
    EXPECT_EQ(QFileInfo::exists(labels), existed);
    if (existed) {
        EXPECT_EQ(readAll(labels), before);
    }
    EXPECT_FALSE(form().changes().isChanged());
    EXPECT_FALSE(form().isWindowModified());

    // A tab caption and a field name asked and cancelled: the same.
    dialogs.cancelInput();
    QTest::mouseClick(form().PageControl1->tabBar(), Qt::RightButton, {},
                      form().PageControl1->tabBar()->tabRect(0).center());
    dialogs.cancelInput();
    QTest::mouseDClick(form().Label5, Qt::LeftButton);
    EXPECT_EQ(form().Label5->text(), QStringLiteral("概要"));
    EXPECT_FALSE(form().changes().isChanged());
    EXPECT_FALSE(form().isWindowModified());
}

TEST_F(Captions, FailedWriteIsReportedAndCaptionsStay)
{
    dialogs.answerInput(QStringLiteral("役割"));
    {
        Faults faults([](io::Step step, const QString&) { return step == io::Step::Rename; });
        form().Button4Click();
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存に失敗しました：項目名.txt")});
    EXPECT_EQ(form().GroupBox1->title(), QStringLiteral("役割"));
    EXPECT_EQ(readAll(workFile(kRoleFile)), QByteArray()); // as New left it
}

struct PressCase {
    const char* name;
    Qt::MouseButton button;
    bool renames;
};

class TabPress : public Captions, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TabPress, OnAnInactiveTabHeaderRenamesTheActiveTab)
{
    const PressCase c = GetParam();
    QTabBar* bar = form().PageControl1->tabBar();
    ASSERT_EQ(form().PageControl1->currentWidget(), form().TabSheet3);
    dialogs.answerInput(QStringLiteral("案件"));
    QTest::mouseClick(bar, c.button, {}, bar->tabRect(0).center());

    if (c.renames) {
        const auto asked = inputs();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].caption, QStringLiteral("項目の編集"));
        EXPECT_EQ(asked[0].text, itemPrompt(QStringLiteral("案件内容")));
        EXPECT_EQ(form().TabCaption(3), QStringLiteral("案件"));
        EXPECT_EQ(form().TabCaption(1), QStringLiteral("資格"));
        EXPECT_EQ(form().PageControl1->currentWidget(), form().TabSheet3);
    } else {
        EXPECT_TRUE(inputs().isEmpty());
        EXPECT_EQ(form().TabCaption(3), QStringLiteral("案件内容"));
    }
    EXPECT_EQ(readAll(workFile(kRoleFile)), QByteArray()); // nothing written
}

INSTANTIATE_TEST_SUITE_P(Buttons, TabPress,
                         ::testing::Values(PressCase{"Right", Qt::RightButton, true},
                                           PressCase{"Middle", Qt::MiddleButton, true},
                                           PressCase{"Left", Qt::LeftButton, false}),
                         vitaro::test::CaseName());

TEST_F(Captions, RightPressOnTheFirstTabsPageRenamesIt)
{
    form().PageControl1->setCurrentWidget(form().TabSheet1);
    dialogs.answerInput(QStringLiteral("免許"));
    QTest::mouseClick(form().TabSheet1, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_EQ(form().TabCaption(1), QStringLiteral("免許"));
    EXPECT_EQ(form().Memo1->accessibleName(), QStringLiteral("免許"));
}

TEST_F(Captions, RightPressBesideTheTabHeadersRenamesTheActiveTab)
{
    QCoreApplication::processEvents(); // the page control is laid out
    QTabBar* bar = form().PageControl1->tabBar();
    const QPoint beside(bar->geometry().right() + 10, bar->geometry().center().y());
    ASSERT_EQ(form().PageControl1->childAt(beside), nullptr);
    dialogs.answerInput(QStringLiteral("案件"));
    QTest::mouseClick(form().PageControl1, Qt::RightButton, {}, beside);
    EXPECT_EQ(form().TabCaption(3), QStringLiteral("案件"));
}

// A press that Qt hands on from a control that ignores it (buttons, check boxes, labels,
// panels, a memo's right and middle button) was meant for that control: no tab is renamed.
struct ControlPress {
    const char* name;
    QWidget* (*target)(const TForm1&);
    Qt::MouseButton button;
};

class PressOnAControl : public Captions, public ::testing::WithParamInterface<ControlPress> {};

TEST_P(PressOnAControl, RenamesNoTab)
{
    const ControlPress c = GetParam();
    QWidget* target = c.target(form());
    for (QWidget* page = target; page; page = page->parentWidget()) {
        if (form().PageControl1->indexOf(page) >= 0) {
            form().PageControl1->setCurrentWidget(page);
            break;
        }
    }
    QCoreApplication::processEvents(); // the page is laid out
    ASSERT_TRUE(target->isVisible());
    ASSERT_FALSE(target->rect().isEmpty());
    dialogs.answerInput(QStringLiteral("x"));
    QTest::mouseClick(target, c.button, {}, target->rect().center());
    EXPECT_TRUE(inputs().isEmpty());
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(form().TabCaption(n), QStringLiteral("x")) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PressOnAControl,
    ::testing::Values(
        ControlPress{"FirstMemoRight", [](const TForm1& f) { return f.Memo1->viewport(); },
                     Qt::RightButton},
        ControlPress{"FirstMemoMiddle", [](const TForm1& f) { return f.Memo1->viewport(); },
                     Qt::MiddleButton},
        ControlPress{"OtherMemoRight", [](const TForm1& f) { return f.Memo4->viewport(); },
                     Qt::RightButton},
        ControlPress{"DetailsMemoMiddle", [](const TForm1& f) { return f.Memo3->viewport(); },
                     Qt::MiddleButton},
        ControlPress{"Button", [](const TForm1& f) -> QWidget* { return f.Button15; },
                     Qt::RightButton},
        ControlPress{"CheckBox", [](const TForm1& f) -> QWidget* { return f.CheckBox1; },
                     Qt::RightButton},
        ControlPress{"Label", [](const TForm1& f) -> QWidget* { return f.NoLabel; },
                     Qt::MiddleButton},
        ControlPress{"Panel", [](const TForm1& f) -> QWidget* { return f.Panel2; },
                     Qt::RightButton},
        ControlPress{"FieldName", [](const TForm1& f) -> QWidget* { return f.Label5; },
                     Qt::RightButton}),
    vitaro::test::CaseName());

// Where the platform has a selection, the middle button pastes it into the memo.
TEST_F(Captions, MiddleButtonInAMemoPastesTheSelection)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection on this platform";
    form().PageControl1->setCurrentWidget(form().TabSheet1);
    clipboard->setText(QStringLiteral("選択"), QClipboard::Selection);
    QTest::mouseClick(form().Memo1->viewport(), Qt::MiddleButton);
    EXPECT_EQ(form().Memo1->toPlainText(), QStringLiteral("選択"));
    EXPECT_TRUE(inputs().isEmpty());
}

TEST_F(Captions, CancelKeepsTheTabCaption)
{
    dialogs.cancelInput();
    form().TabSheet1MouseDown(Qt::RightButton);
    EXPECT_EQ(form().TabCaption(3), QStringLiteral("案件内容"));
}

TEST_F(Captions, RoleGroupToggleHidesAndShowsButton4Too)
{
    TForm1& f = form();
    f.CheckBox(4)->setChecked(true);
    f.Button11->click();
    EXPECT_TRUE(f.GroupBox1->isHidden());
    EXPECT_TRUE(f.Button4->isHidden());
    EXPECT_FALSE(f.RoleGroupShown());
    EXPECT_TRUE(f.CheckBox(4)->isChecked());
    EXPECT_EQ(f.Button11->text(), QStringLiteral("チェックボックス無効化"));
    f.Button11->click();
    EXPECT_TRUE(f.GroupBox1->isVisible());
    EXPECT_TRUE(f.Button4->isVisible());
}

} // namespace
