#include "EditorFixture.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"

#include <QCheckBox>
#include <QGroupBox>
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

TEST_F(Captions, CancellingEveryBoxRewritesTheFileUnchanged)
{
    form().CheckBox(1)->setChecked(true);
    dialogs.cancelInput();
    dialogs.cancelInput();
    form().Button4Click();
    EXPECT_EQ(form().CheckBox(1)->text(), QStringLiteral("調査分析"));
    EXPECT_EQ(storedLabels(), rolelabels::defaultLabels() << QStringLiteral("担当範囲"));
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
