#include "CaseName.h"
#include "TestSupport.h"
#include "editor/OutputLayoutDialog.h"
#include "editor/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace vitaro;

namespace {

struct FilterCase {
    const char* name;
    const char16_t* given;
    const char16_t* shown;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, IsWrittenTheQtWay)
{
    const FilterCase c = GetParam();
    EXPECT_EQ(qtFileFilter(QString::fromUtf16(c.given)), QString::fromUtf16(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilter,
    ::testing::Values(FilterCase{"Document", u"VitaroFile|*.vtr", u"VitaroFile (*.vtr)"},
                      FilterCase{"Workbook", u"ExcelFile|*.xlsx", u"ExcelFile (*.xlsx)"},
                      FilterCase{"TwoEntries", u"A|*.a|B|*.b;*.c", u"A (*.a);;B (*.b *.c)"},
                      FilterCase{"NoPattern", u"*.vtr", u"*.vtr"}),
    vitaro::test::CaseName());

TEST(DisplayLines, CarriageReturnsBreakTheLine)
{
    EXPECT_EQ(displayLines(QStringLiteral("元の項目名：資格\r新しい項目名：")),
              QStringLiteral("元の項目名：資格\n新しい項目名："));
    EXPECT_EQ(displayLines(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

// Enter answers a question with its default: はい to take the one recovery copy, いいえ to a
// plain yes-or-no question.
TEST(QtQuestions, EnterTakesTheRecoveryCopyAndKeepsWhatIsThere)
{
    const auto pressEnter = [] {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
    };
    QtDialogs dialogs;
    pressEnter();
    EXPECT_EQ(dialogs.chooseOne(QStringLiteral("復元しますか？"), {QStringLiteral("無題")}),
              std::optional<int>(0));
    pressEnter();
    EXPECT_FALSE(dialogs.askYesNo(QStringLiteral("上書きしますか？")));
}

// The layout question: the choice shown first is the one given; the address can be asked
// only for the submitted layout; Enter takes the choice and キャンセル declines.
TEST(QtQuestions, TheLayoutQuestionShowsTheLastChoiceAndEnterTakesIt)
{
    OutputLayoutDialog shown({OutputLayout::Submission, true});
    EXPECT_TRUE(shown.submissionButton()->isChecked());
    EXPECT_TRUE(shown.addressBox()->isChecked());
    EXPECT_TRUE(shown.addressBox()->isEnabled());
    shown.standardButton()->setChecked(true);
    EXPECT_FALSE(shown.addressBox()->isEnabled());
    shown.accept();
    EXPECT_EQ(shown.choice(), (OutputChoice{OutputLayout::Standard, false}));
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("出力の形式"));
    EXPECT_EQ(shown.submissionButton()->accessibleName(), QStringLiteral("提出用(T)"));
    EXPECT_EQ(shown.cancelButton()->accessibleName(), QStringLiteral("キャンセル"));

    const auto press = [](Qt::Key key) {
        QTimer::singleShot(0, [key] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, key);
        });
    };
    QtDialogs dialogs;
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.chooseOutputLayout({OutputLayout::Submission, false}),
              (OutputChoice{OutputLayout::Submission, false}));
    press(Qt::Key_Escape);
    EXPECT_EQ(dialogs.chooseOutputLayout({}), std::nullopt);
}

} // namespace
