/*
 * Checks the rules behind the export as plain functions, without a form or a workbook: the age
 * text and its formula, the page break plan and the print scale. A PageBreakPlan is fed in sheet
 * order, first the base row after the heading and then the one after each record. It sorts these
 * into page breaks and separators. printScale() then takes the finished plan and the last row, and
 * fits the tallest page between the breaks.
 */
#include "CaseName.h"
#include "export/AgeFormula.h"
#include "export/PageBreaks.h"
#include "export/SkillSheetExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vitaro::sheetexport {
namespace {

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// ---- age ---------------------------------------------------------------------------------

struct AgeCase {
    std::string name;
    QDate birth;
    QDate today;
    QString shown;
};

class Age : public ::testing::TestWithParam<AgeCase> {};

// The day is passed in, so the cases do not depend on the real date. The results must match what
// the formula gives for the same day.
TEST_P(Age, CountsCompletedYearsAsTheFormulaDoes)
{
    const AgeCase& c = GetParam();
    EXPECT_EQ(ageResult(c.birth, c.today), c.shown);
}

// A year counts from the birthday on. Someone born on 29 February completes it on 1 March in a
// common year, so 28 February 2023 still gives 22. A birth after the given day yields the error
// text of a spreadsheet, not a negative age.
INSTANTIATE_TEST_SUITE_P(
    Cases, Age,
    ::testing::Values(
        AgeCase{"birthday_today", QDate(1976, 6, 19), QDate(2024, 6, 19), u(u"48才")},
        AgeCase{"day_before_birthday", QDate(1976, 6, 19), QDate(2024, 6, 18), u(u"47才")},
        AgeCase{"day_after_birthday", QDate(1976, 6, 19), QDate(2024, 6, 20), u(u"48才")},
        AgeCase{"earlier_month", QDate(1976, 6, 19), QDate(2024, 5, 30), u(u"47才")},
        AgeCase{"leap_day_on_28_february_of_a_common_year", QDate(2000, 2, 29), QDate(2023, 2, 28),
                u(u"22才")},
        AgeCase{"leap_day_on_1_march_of_a_common_year", QDate(2000, 2, 29), QDate(2023, 3, 1),
                u(u"23才")},
        AgeCase{"leap_day_on_29_february", QDate(2000, 2, 29), QDate(2024, 2, 29), u(u"24才")},
        AgeCase{"born_today", QDate(2024, 5, 17), QDate(2024, 5, 17), u(u"0才")},
        AgeCase{"born_tomorrow", QDate(2024, 5, 18), QDate(2024, 5, 17), u(u"#VALUE!")},
        AgeCase{"born_next_year", QDate(2025, 1, 1), QDate(2024, 5, 17), u(u"#VALUE!")}),
    vitaro::test::CaseName());

TEST(AgeFormula, HoldsTheBirthDateWithDashes)
{
    EXPECT_EQ(ageFormula(QDate(1976, 6, 19)), u(u"=DATEDIF(\"1976-06-19\",TODAY(),\"Y\")&\"才\""));
    // The year is padded to four digits, so 905 becomes 0905.
    EXPECT_EQ(ageFormula(QDate(905, 1, 2)), u(u"=DATEDIF(\"0905-01-02\",TODAY(),\"Y\")&\"才\""));
}

TEST(DateWithParts, PadsMonthAndDay)
{
    EXPECT_EQ(dateWithParts(QDate(2024, 3, 5), u(u"年"), u(u"月"), u(u"日")), u(u"2024年03月05日"));
}

// ---- page breaks -------------------------------------------------------------------------

TEST(PageBreakPlan, SectionFromRow40WithEightRowBlocks)
{
    PageBreakPlan plan;
    // The heading at 40 is below 80, so it gives neither a break nor a separator.
    plan.afterHeading(40);
    for (int b = 48; b <= 88; b += 8)
        plan.afterRecord(b);
    // The plan keeps the base row itself for a break, but the row below it for a separator: 80
    // stays 80, while 48 gives 49.
    EXPECT_EQ(plan.pageBreakRows(), (std::vector<int>{80}));
    EXPECT_EQ(plan.separatorRows(), (std::vector<int>{49, 57, 65, 73, 89}));
}

TEST(PageBreakPlan, HeadingPastTheFirstPageTakesTheFirstBreak)
{
    PageBreakPlan plan;
    plan.afterHeading(85);
    EXPECT_EQ(plan.pageBreakRows(), (std::vector<int>{85}));
    EXPECT_EQ(plan.pages(), 1);
    // 93 / 80 is 1, which is no more than the one page counted, so a separator follows. 160 / 80
    // is 2 and brings the next break.
    plan.afterRecord(93); // still page 1
    plan.afterRecord(160);
    EXPECT_EQ(plan.pageBreakRows(), (std::vector<int>{85, 160}));
    EXPECT_EQ(plan.separatorRows(), (std::vector<int>{94}));
}

TEST(PageBreakPlan, OneBreakPerBoundaryEvenWhenABlockSpansPages)
{
    PageBreakPlan plan;
    plan.afterHeading(10);
    // 250 / 80 is 3, but each call counts one page at most. The records at 258 and 266 therefore
    // break too, until three pages are counted, and 274 gets a separator again.
    plan.afterRecord(250); // three pages passed at once: one break, the next ones follow
    plan.afterRecord(258);
    plan.afterRecord(266);
    plan.afterRecord(274);
    EXPECT_EQ(plan.pageBreakRows(), (std::vector<int>{250, 258, 266}));
    EXPECT_EQ(plan.separatorRows(), (std::vector<int>{275}));
}

TEST(PageBreakPlan, HoldsMoreThanElevenBreaksAndFiftyOneSeparators)
{
    PageBreakPlan plan;
    plan.afterHeading(16);
    for (int b = 24; b <= 24 + 8 * 999; b += 8)
        plan.afterRecord(b);
    // The last base row is 24 + 7992 = 8016, which gives 100 breaks and leaves 900 separators.
    // Each record yields one or the other.
    EXPECT_EQ(plan.pageBreakRows().size(), std::size_t((24 + 8 * 999) / 80));
    EXPECT_EQ(plan.pageBreakRows().size() + plan.separatorRows().size(), 1000u);
}

// ---- print scale ---------------------------------------------------------------------------

// The largest scale at which the tallest page between the breaks fits A4 (733.89 points inside
// the margins; rows of 15 points, the title row of 27), never above 100 % nor below 10 %.
TEST(PrintScale, FitsTheTallestPageBetweenTheBreaks)
{
    PageBreakPlan none;
    EXPECT_EQ(printScale(none, 24), 100); // 372 points: the width would allow 111 %
    EXPECT_EQ(printScale(none, 48), 100); // 732 points
    // 733.89 / 747 is 0.982, rounded down to 98, since rounding up could push a row onto another
    // page.
    EXPECT_EQ(printScale(none, 49), 98);  // 747 points

    PageBreakPlan twoPages; // rows 1 to 81, then 82 to 90
    twoPages.afterHeading(40);
    for (int b = 48; b <= 88; b += 8)
        twoPages.afterRecord(b);
    // The break at base row 80 leaves row 81 on the first page: 80 rows of 15 points and the title
    // row of 27 make 1,227, and 733.89 / 1,227 gives 59.
    EXPECT_EQ(printScale(twoPages, 90), 59); // 1,227 points

    PageBreakPlan tallLast; // the page after the last break is the tallest
    tallLast.afterHeading(85);
    // The first page, rows 1 to 86, is 1,302 points high and would allow 56 %. The last one
    // decides, so the rows after the final break must be measured too.
    EXPECT_EQ(printScale(tallLast, 85 + 1 + 100), 48); // rows 87 to 186: 1,500 points

    EXPECT_EQ(printScale(none, 100000), 10);
}

} // namespace
} // namespace vitaro::sheetexport
