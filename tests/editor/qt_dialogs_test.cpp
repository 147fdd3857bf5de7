#include "CaseName.h"
#include "TestSupport.h"
#include "editor/QtDialogs.h"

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

} // namespace
