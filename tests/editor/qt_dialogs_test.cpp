#include "CaseName.h"
#include "TestSupport.h"
#include "editor/QtDialogs.h"

#include <QApplication>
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

} // namespace
