/*
 * Checks how dates in imported workbooks are read, at two levels. readImportDate takes a text and
 * may fill in a missing day, with the first of the month unless MonthDay::Last is asked for;
 * cellDate takes a whole cell and decides by its kind, its date flag and the workbook's date
 * system. Both are handed the current day as an argument, which is what 「現在」 reads as. Results are
 * optionals, so a refusal is compared in the same way as a date.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "sheetimport/ImportDates.h"

#include <gtest/gtest.h>

#include <optional>

namespace vitaro::sheetimport {
namespace {

// Fixed, so that the expected values do not depend on the day the tests run. It is in mid-month,
// so a reading moved to the first or last day would show.
const QDate kToday(2024, 6, 15);

// The name goes into the test's name and must be unique within its list; the same name may return
// in another list, whose prefix differs.
struct TextCase {
    std::string name;
    const char16_t* text;
    std::optional<QDate> reads; // nothing: not a date
};

class ImportDateTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ImportDateTexts, ReadAsWritten)
{
    const TextCase& c = GetParam();
    // Called without a MonthDay, so a month alone is expected as its first day.
    EXPECT_EQ(readImportDate(QStringView(c.text), kToday), c.reads)
        << QString::fromUtf16(c.text).toStdString();
}

// Stands both for the month April 2019 and for its first day, so month and day spellings compare
// with the same value. In Heisei it is year 31, as 1988 + 31 = 2019.
const QDate kApril(2019, 4, 1);

// With the day missing, an era is accepted if it covers some part of the month. H1.1 reads as 1
// January 1989 although Heisei began on the 8th. R1.5 is May 2019, not a decimal number.
INSTANTIATE_TEST_SUITE_P(
    Months, ImportDateTexts,
    ::testing::Values(
        TextCase{"Slash", u"2019/04", kApril}, TextCase{"SlashShort", u"2019/4", kApril},
        TextCase{"Hyphen", u"2019-04", kApril}, TextCase{"Dot", u"2019.04", kApril},
        TextCase{"Kanji", u"2019年4月", kApril}, TextCase{"KanjiNoMonthMark", u"2019年4", kApril},
        TextCase{"SixDigits", u"201904", kApril}, TextCase{"FullWidth", u"２０１９／０４", kApril},
        TextCase{"Blanks", u" 2019 年 4 月\u3000", kApril}, TextCase{"EraLetter", u"H31.4", kApril},
        TextCase{"EraLetterLower", u"h31.4", kApril}, TextCase{"EraName", u"平成31年4月", kApril},
        TextCase{"ReiwaFirstYear", u"令和元年5月", QDate(2019, 5, 1)},
        TextCase{"ReiwaLetterDot", u"R1.5", QDate(2019, 5, 1)},
        TextCase{"ReiwaLetterSlash", u"R1/5", QDate(2019, 5, 1)},
        TextCase{"EraSquare", u"㋿2年3月", QDate(2020, 3, 1)},
        // January 1989 is Showa's to the 7th and Heisei's from the 8th: both name it.
        TextCase{"MonthEraBegins", u"H1.1", QDate(1989, 1, 1)},
        TextCase{"MonthEraEnds", u"S64.1", QDate(1989, 1, 1)},
        TextCase{"KanaDash", u"2019ー04", kApril}),
    test::CaseName());

// A written day is kept. Eight digits split as year, month and day, so 20190401 is 2019, 04, 01,
// while the six digits of the list above are year and month.
INSTANTIATE_TEST_SUITE_P(Days, ImportDateTexts,
                         ::testing::Values(TextCase{"Slashes", u"2019/4/1", kApril},
                                           TextCase{"EightDigits", u"20190401", kApril},
                                           TextCase{"Kanji", u"2019年4月1日", kApril},
                                           TextCase{"EraLetter", u"H31.4.1", kApril},
                                           TextCase{"EraName", u"平成31年4月30日",
                                                    QDate(2019, 4, 30)},
                                           TextCase{"Dots", u"2019.4.1", kApril}),
                         test::CaseName());

// 「現在」 may follow 至 or a range sign, so the right half of a period such as "～現在" can be read on
// its own. The full-width tilde and the wave dash look alike but are different characters, so each
// has a case.
INSTANTIATE_TEST_SUITE_P(Present, ImportDateTexts,
                         ::testing::Values(TextCase{"Alone", u"現在", kToday},
                                           TextCase{"To", u"至現在", kToday},
                                           TextCase{"ToBlank", u"至 現在", kToday},
                                           TextCase{"ToIdeographicBlank", u"至\u3000現在", kToday},
                                           TextCase{"FullWidthTilde", u"～現在", kToday},
                                           TextCase{"WaveDash", u"〜現在", kToday},
                                           TextCase{"Tilde", u"~現在", kToday}),
                         test::CaseName());

// The edges of the eras hold for months too: Heisei ended on 30 April 2019, so H31.5 has no day in
// it, and R1.4 lies wholly before Reiwa. The whole text has to be a date, so anything after a good
// month, as in "2019/04頃", refuses it. Five digits do not fit yyyymm.
INSTANTIATE_TEST_SUITE_P(Refused, ImportDateTexts,
                         ::testing::Values(TextCase{"HeiseiAfterItsEnd", u"H31.5", std::nullopt},
                                           TextCase{"ReiwaBeforeItsStart", u"R1.4", std::nullopt},
                                           TextCase{"HeiseiDayAfterItsEnd", u"H31.5.1",
                                                    std::nullopt},
                                           TextCase{"Month13", u"2019/13", std::nullopt},
                                           TextCase{"Month00", u"2019/00", std::nullopt},
                                           TextCase{"SixDigitsMonth13", u"201913", std::nullopt},
                                           TextCase{"ImpossibleDay", u"2019/2/30", std::nullopt},
                                           TextCase{"EraYearZero", u"H0.4", std::nullopt},
                                           TextCase{"UnknownEra", u"X2.4", std::nullopt},
                                           TextCase{"YearAlone", u"2019", std::nullopt},
                                           TextCase{"Empty", u"", std::nullopt},
                                           TextCase{"Blank", u" \u3000", std::nullopt},
                                           TextCase{"Words", u"未定", std::nullopt},
                                           TextCase{"PresentWithMore", u"現在まで", std::nullopt},
                                           TextCase{"TrailingText", u"2019/04頃", std::nullopt},
                                           TextCase{"FiveDigits", u"20194", std::nullopt}),
                         test::CaseName());

// The end of a project given by its month alone ran through that month: its last day, leap
// years and eras included; a day written, or 「現在」, stays as it is.
TEST(ImportDateMonthEnds, AMonthAloneEndsOnItsLastDay)
{
    // R2.2 is February 2020, a leap year, hence the 29th. 15 March 2021 and kToday are not moved
    // to the end of their months.
    const std::pair<const char16_t*, QDate> cases[] = {
        {u"2021/03", QDate(2021, 3, 31)},      {u"2021年2月", QDate(2021, 2, 28)},
        {u"R2.2", QDate(2020, 2, 29)},         {u"201904", QDate(2019, 4, 30)},
        {u"平成31年4月", QDate(2019, 4, 30)}, {u"2021/03/15", QDate(2021, 3, 15)},
        {u"至現在", kToday},
    };
    for (const auto& [text, last] : cases)
        EXPECT_EQ(readImportDate(QStringView(text), kToday, MonthDay::Last), last)
            << QString::fromUtf16(text).toStdString();
    // Asking for the last day does not loosen the era check: May 2019 is past the end of Heisei.
    EXPECT_EQ(readImportDate(u"H31.5", kToday, MonthDay::Last), std::nullopt);
}

// Cells: a date-formatted number is its serial date in the workbook's system; a plain number
// is a date only as yyyymm or yyyymmdd; text as written.
struct CellCase {
    std::string name;
    workbook::Cell cell;
    bool date1904;
    std::optional<QDate> reads;
};

// Sets the number, the date flag and a matching format together, so that a case cannot contradict
// itself. Twelve significant digits write 20190401 and 43556.75 in full, without an exponent.
workbook::Cell numberCell(double number, bool isDate)
{
    workbook::Cell cell;
    cell.kind = workbook::ValueKind::Number;
    cell.number = number;
    cell.text = QString::number(number, 'g', 12);
    cell.isDate = isDate;
    cell.numberFormat = isDate ? QStringLiteral("yyyy/m/d") : QStringLiteral("General");
    return cell;
}

// Leaves the kind at the default of workbook::Cell, which these cases rely on to mean text.
workbook::Cell textCell(const char16_t* text)
{
    workbook::Cell cell;
    cell.text = QString::fromUtf16(text);
    return cell;
}

// For kinds that carry both a number and a shown text, to prove that neither is taken for a date.
workbook::Cell otherCell(workbook::ValueKind kind, double number, const char16_t* text)
{
    workbook::Cell cell;
    cell.kind = kind;
    cell.number = number;
    cell.text = QString::fromUtf16(text);
    return cell;
}

class ImportDateCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(ImportDateCells, ReadByKind)
{
    const CellCase& c = GetParam();
    // The cell alone is not enough: the same serial number means days 1462 apart in the two date
    // systems.
    EXPECT_EQ(cellDate(c.cell, c.date1904, kToday), c.reads);
}

// 43556 is 1 April 2019 counted in the 1900 system, and 43556 - 1462 = 42094 is the same day in
// the 1904 system. The .75 is 18:00 and is dropped. Without a date format 43556 is just five
// digits and no date, while 201904 passes as yyyymm; 201904.5 is refused rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    All, ImportDateCells,
    ::testing::Values(
        CellCase{"Serial1900", numberCell(43556, true), false, kApril},
        CellCase{"Serial1904", numberCell(42094, true), true, kApril},
        CellCase{"SerialWithTime", numberCell(43556.75, true), false, kApril},
        CellCase{"SerialOutOfRange", numberCell(3e6, true), false, std::nullopt},
        CellCase{"SerialZero", numberCell(0, true), false, std::nullopt},
        CellCase{"PlainSerialIsNoDate", numberCell(43556, false), false, std::nullopt},
        CellCase{"PlainSixDigits", numberCell(201904, false), false, kApril},
        CellCase{"PlainEightDigits", numberCell(20190401, false), false, kApril},
        CellCase{"PlainFraction", numberCell(201904.5, false), false, std::nullopt},
        CellCase{"PlainBadMonth", numberCell(201913, false), false, std::nullopt},
        CellCase{"Text", textCell(u"平成31年4月"), false, kApril},
        CellCase{"TextPresent", textCell(u"至 現在"), false, kToday},
        CellCase{"Boolean", otherCell(workbook::ValueKind::Boolean, 1, u"TRUE"), false,
                 std::nullopt},
        CellCase{"Error", otherCell(workbook::ValueKind::Error, 0, u"#N/A"), false, std::nullopt}),
    test::CaseName());

} // namespace
} // namespace vitaro::sheetimport
