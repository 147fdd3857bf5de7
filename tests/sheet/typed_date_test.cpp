/*
 * Checks how readTypedDate turns a typed text into a date or refuses it. Each case pairs a text
 * with the expected optional date, and one parameterised test compares the two, so acceptance and
 * refusal share the same path. The accepted and refused lists meet at the edges: the first and
 * last days of the eras, and the years 100 and 9999. A new case only needs a row in one of the
 * lists.
 */
#include "TestSupport.h"
#include "CaseName.h"
#include "sheet/TypedDate.h"

#include <gtest/gtest.h>

#include <optional>

namespace vitaro {
namespace {

// The name becomes part of the test's name, so it has to be unique within its list and made of
// letters and digits.
struct TypedCase {
    std::string name;
    const char16_t* typed;
    std::optional<QDate> reads; // nothing: not a date
};

class TypedDates : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDates, ReadAsTyped)
{
    const TypedCase& c = GetParam();
    // Compares optionals: a refused text equals only std::nullopt, and an accepted one must match
    // in value too.
    EXPECT_EQ(readTypedDate(QStringView(c.typed)), c.reads) << QString::fromUtf16(c.typed).toStdString();
}

// 15 May 1990 is in Heisei 2, as 1988 + 2 = 1990, so Western and era spellings share this one
// expected day.
const QDate kDay(1990, 5, 15);

// Era years count from 1, and 元年 is year 1: S64 is 1925 + 64 = 1989, and r6 is 2018 + 6 = 2024.
// Showa 64 ends on 7 January 1989, and Heisei 1 begins the day after.
INSTANTIATE_TEST_SUITE_P(
    Accepted, TypedDates,
    ::testing::Values(
        TypedCase{"Slashes", u"1990/05/15", kDay}, TypedCase{"SlashesShort", u"1990/5/15", kDay},
        TypedCase{"Hyphens", u"1990-05-15", kDay}, TypedCase{"Dots", u"1990.5.15", kDay},
        TypedCase{"EightDigits", u"19900515", kDay}, TypedCase{"Kanji", u"1990年5月15日", kDay},
        TypedCase{"KanjiWithoutDay", u"1990年5月15", kDay},
        TypedCase{"FullWidth", u"１９９０／０５／１５", kDay},
        TypedCase{"FullWidthCompact", u"１９９００５１５", kDay},
        TypedCase{"FullWidthKanji", u"１９９０年５月１５日", kDay},
        TypedCase{"KanaDashes", u"1990ー05ー15", kDay},
        TypedCase{"MiddleDots", u"1990・5・15", kDay},
        TypedCase{"Blanks", u"  1990 / 5 / 15\u3000", kDay},
        TypedCase{"EraLetter", u"H2.5.15", kDay}, TypedCase{"EraLetterLower", u"h2/5/15", kDay},
        TypedCase{"EraLetterFullWidth", u"Ｈ２．５．１５", kDay},
        TypedCase{"EraName", u"平成2年5月15日", kDay},
        TypedCase{"EraNameBlanks", u" 平成 2 年 5 月 15 日 ", kDay},
        TypedCase{"EraSquare", u"㍻2年5月15日", kDay},
        TypedCase{"FirstYear", u"平成元年1月8日", QDate(1989, 1, 8)},
        TypedCase{"FirstYearLetter", u"H1.1.8", QDate(1989, 1, 8)},
        TypedCase{"LastDayOfShowa", u"S64.1.7", QDate(1989, 1, 7)},
        TypedCase{"LastDayOfHeisei", u"H31.4.30", QDate(2019, 4, 30)},
        TypedCase{"Reiwa", u"令和元年5月1日", QDate(2019, 5, 1)},
        TypedCase{"ReiwaLetter", u"r6.5.17", QDate(2024, 5, 17)},
        TypedCase{"Taisho", u"T15.12.24", QDate(1926, 12, 24)},
        TypedCase{"Meiji", u"明治45年7月29日", QDate(1912, 7, 29)},
        TypedCase{"LeapDay", u"2024/02/29", QDate(2024, 2, 29)},
        TypedCase{"FirstBoxYear", u"0100/01/01", QDate(100, 1, 1)},
        TypedCase{"LastBoxDay", u"9999/12/31", QDate(9999, 12, 31)}),
    test::CaseName());

// An era date must lie within its era, not just convert: H31.5.1 would be 1 May 2019, which is
// already Reiwa. Compact dates need eight digits, since 1990515 does not say where the month ends.
INSTANTIATE_TEST_SUITE_P(
    Refused, TypedDates,
    ::testing::Values(
        TypedCase{"ImpossibleDay", u"1990/02/30", std::nullopt},
        TypedCase{"NoLeapDay", u"2023/02/29", std::nullopt},
        TypedCase{"Month13", u"1990/13/01", std::nullopt},
        TypedCase{"DayZero", u"1990/05/00", std::nullopt},
        TypedCase{"CompactImpossible", u"19900230", std::nullopt},
        TypedCase{"Empty", u"", std::nullopt}, TypedCase{"Blank", u"  ", std::nullopt},
        TypedCase{"Letters", u"abc", std::nullopt},
        TypedCase{"TrailingLetters", u"1990/05/15x", std::nullopt},
        TypedCase{"TwoParts", u"1990/05", std::nullopt},
        TypedCase{"TwoDigitYear", u"90/5/15", std::nullopt},
        TypedCase{"SevenDigits", u"1990515", std::nullopt},
        TypedCase{"UnknownEra", u"X2.5.15", std::nullopt},
        TypedCase{"HeiseiAfterItsEnd", u"H31.5.1", std::nullopt},
        TypedCase{"ReiwaBeforeItsStart", u"令和1年4月1日", std::nullopt},
        TypedCase{"HeiseiBeforeItsStart", u"H1.1.7", std::nullopt},
        TypedCase{"ShowaAfterItsEnd", u"S64.1.8", std::nullopt},
        TypedCase{"EraYearZero", u"H0.5.15", std::nullopt},
        TypedCase{"EraImpossibleDay", u"H2.2.30", std::nullopt},
        TypedCase{"YearZero", u"0000/01/01", std::nullopt},
        TypedCase{"BeforeTheBox", u"0099/12/31", std::nullopt},
        TypedCase{"AfterTheBox", u"10000/01/01", std::nullopt}),
    test::CaseName());

} // namespace
} // namespace vitaro
