// The submitted sheet's periods, lengths, ages and date line.

#include "submission/ProjectPeriod.h"

#include <gtest/gtest.h>

namespace vitaro::submission {
namespace {

// Takes the dates as text, so a test can also pass an empty or impossible one.
Record period(const char* start, const char* end)
{
    Record r;
    r.startDate = QString::fromUtf8(start);
    r.endDate = QString::fromUtf8(end);
    return r;
}

TEST(ProjectPeriod, ShowsMonthsEndsAndLengths)
{
    // Both the first and the last month count, whatever the days: April 2019 to March 2021 is 24
    // months, 2年0ヶ月. An end in this month or later shows 現在 and counts up to this month, so
    // October 2024 gives 27 months, 2年3ヶ月. Periods with a missing or unreadable date, or with an
    // end before the start, show no length.
    const QDate today(2026, 12, 16);
    struct Case {
        const char* start;
        const char* end;
        const char* shown;
    } cases[] = {
        {"2019/04/01/", "2021/03/31/", "2019年4月～\n2021年3月\n（2年0ヶ月）"},
        {"2019/04/30/", "2019/04/01/", "2019年4月～\n2019年4月\n（0年1ヶ月）"}, // one month
        {"2024/10/01/", "2026/12/01/", "2024年10月～\n現在\n（2年3ヶ月）"},   // ends this month
        {"2024/10/01/", "2030/03/31/", "2024年10月～\n現在\n（2年3ヶ月）"},   // ends later
        {"2026/11/01/", "2026/11/30/", "2026年11月～\n2026年11月\n（0年1ヶ月）"},
        {"2021/03/01/", "2019/04/01/", "2021年3月～\n2019年4月"},             // end before start
        {"2010/13/45/", "", "2010/13/45～\n"},                                   // as typed
        {"", "2020/01/31/", "～\n2020年1月"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(periodText(period(c.start, c.end), today), QString::fromUtf8(c.shown))
            << c.start << " " << c.end;
}

TEST(ProjectPeriod, AgeIsCompletedYearsOnTheOutputDate)
{
    // The birthday itself completes the year: 35 on 14 May, 36 on 15 May. A birth date that is
    // invalid or still to come gives an empty text.
    struct Case {
        QDate birth;
        QDate on;
        const char* shown;
    } cases[] = {
        {{1990, 5, 15}, {2026, 5, 14}, "35歳"},
        {{1990, 5, 15}, {2026, 5, 15}, "36歳"},
        {{2000, 2, 29}, {2026, 2, 28}, "25歳"}, // 29 February is reached on 1 March
        {{2000, 2, 29}, {2026, 3, 1}, "26歳"},
        {{2030, 1, 1}, {2026, 12, 16}, ""},     // born after the output date
        {{}, {2026, 12, 16}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ageText(c.birth, c.on), QString::fromUtf8(c.shown)) << c.birth.toString().toStdString();
    // Month and day are written without leading zeros.
    EXPECT_EQ(asOfText({2026, 1, 5}), QStringLiteral("2026年1月5日現在"));
}

} // namespace
} // namespace vitaro::submission
