/*
 * Checks which number format codes count as dates and what code a built-in id yields. A table of
 * named cases drives isDateFormat() through one parameterised test. A second test feeds the
 * results of builtinFormatCode() into isDateFormat(), so that the built-in codes and the date rule
 * are checked together.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "workbook/NumberFormats.h"

#include <gtest/gtest.h>

namespace vitaro::workbook {
namespace {

using namespace Qt::StringLiterals;

struct FormatCase {
    // GoogleTest needs distinct names from a name generator, so a new case must not reuse one.
    std::string name;
    QString code;
    // True when the code shows a part of the calendar day; a time alone is false.
    bool isDate;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormats, ShowADateOnlyWithDateParts)
{
    EXPECT_EQ(isDateFormat(GetParam().code), GetParam().isDate) << GetParam().code.toStdString();
}

// The letter m is a month in "m" and "mmm" but minutes beside h or s, as in "mm:ss". Letters that
// are quoted, escaped or part of a bracketed colour do not count, and E in "0.00E+00" is an
// exponent while e in "[$-411]e" is an era year. One section with a date is enough, as "0;yyyy"
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormats,
    ::testing::Values(FormatCase{"SlashedDate", u"yyyy/m/d"_s, true},
                      FormatCase{"UpperCaseDate", u"YYYY/MM/DD"_s, true},
                      FormatCase{"DateAndTime", u"yyyy/m/d h:mm"_s, true},
                      FormatCase{"JapaneseEra", u"[$-411]ggge\"年\"m\"月\""_s, true},
                      FormatCase{"EraYearOnly", u"[$-411]e"_s, true},
                      FormatCase{"KanjiYearMonth", u"yyyy\"年\"m\"月\""_s, true},
                      FormatCase{"MonthName", u"mmm"_s, true},
                      FormatCase{"MonthAlone", u"m"_s, true},
                      FormatCase{"DayWithColour", u"[Red]d-mmm"_s, true},
                      FormatCase{"DateInSecondSection", u"0;yyyy"_s, true},
                      FormatCase{"General", u"General"_s, false},
                      FormatCase{"Decimal", u"0.00"_s, false},
                      FormatCase{"Thousands", u"#,##0"_s, false}, FormatCase{"Text", u"@"_s, false},
                      FormatCase{"Scientific", u"0.00E+00"_s, false},
                      FormatCase{"ScientificLower", u"0.0e-0"_s, false},
                      FormatCase{"QuotedLetters", u"0\"days\""_s, false},
                      FormatCase{"QuotedKanjiYear", u"0\"年目\""_s, false},
                      FormatCase{"EscapedLetters", u"0\\d\\y"_s, false},
                      FormatCase{"ColourAndCondition", u"[Red][<=100]0;[Blue]0"_s, false},
                      FormatCase{"LocaleCurrency", u"[$¥-411]#,##0"_s, false},
                      FormatCase{"PaddingAndFill", u"_(* #,##0_);_(* \\(#,##0\\)"_s, false},
                      FormatCase{"HoursMinutes", u"h:mm"_s, false},
                      FormatCase{"MinutesSeconds", u"mm:ss"_s, false},
                      FormatCase{"ElapsedHours", u"[h]:mm"_s, false},
                      FormatCase{"ElapsedMinutes", u"[mm]:ss"_s, false},
                      FormatCase{"TwelveHourClock", u"h:mm AM/PM"_s, false},
                      FormatCase{"ShortClock", u"h:mm A/P"_s, false},
                      FormatCase{"KanjiTime", u"h\"時\"mm\"分\""_s, false}),
    test::CaseName());

TEST(BuiltinFormats, JapaneseCodesAndTheirDates)
{
    EXPECT_EQ(builtinFormatCode(0), u"General"_s);
    EXPECT_EQ(builtinFormatCode(14), u"yyyy/m/d"_s);
    EXPECT_EQ(builtinFormatCode(49), u"@"_s);
    EXPECT_EQ(builtinFormatCode(31), u"yyyy\"年\"m\"月\"d\"日\""_s);
    EXPECT_EQ(builtinFormatCode(23), u"General"_s); // not defined
    EXPECT_EQ(builtinFormatCode(-1), u"General"_s);
    // Every built-in id that shows a date, and only those.
    QList<int> dates;
    // The range runs well past 58, the last id expected, so ids without a definition must also
    // yield a code that is no date.
    for (int id = 0; id < 200; ++id) {
        if (isDateFormat(builtinFormatCode(id)))
            dates.append(id);
    }
    // Id 22 is here because it has a date beside its time; ids 18 to 21, which show times alone,
    // are not.
    const QList<int> expected{14, 15, 16, 17, 22, 27, 28, 29, 30, 31, 34,
                              35, 36, 50, 51, 52, 53, 54, 55, 56, 57, 58};
    EXPECT_EQ(dates, expected);
}

} // namespace
} // namespace vitaro::workbook
