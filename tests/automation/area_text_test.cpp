/*
 * Checks how the engine converts between spreadsheet addresses and numbers. parseAreaText reads a
 * cell or a rectangle, columnName gives the letters of a column number, and the two are checked
 * against each other. columns() takes column letters without rows and is observed through the
 * widths it sets. The tables fix the limits of a sheet, row 1048576 and column 16384, and the
 * texts that are refused.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <gtest/gtest.h>

namespace {

using vitaro::test::errorOf;
using vitaro::test::CaseName;

struct AreaCase {
    std::string name;
    QString text;
    // The order is first row, first column, last row, last column, counted from 1. B3:AE5 is {3,
    // 2, 5, 31}, because AE is 1 * 26 + 5 = 31.
    xl::Area area;
};

class ValidAreaText : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ValidAreaText, Parses)
{
    EXPECT_EQ(xl::parseAreaText(GetParam().text), GetParam().area);
}

// Rows and columns are put in order separately: B5:D2 has rows 5 and 2 and columns 2 and 4, which
// gives {2, 2, 5, 4}. Lower case and dollar signs do not change the result, and a single cell has
// equal corners.
INSTANTIATE_TEST_SUITE_P(
    Engine, ValidAreaText,
    ::testing::Values(
        AreaCase{"OneCell", QStringLiteral("A1"), {1, 1, 1, 1}},
        AreaCase{"Rectangle", QStringLiteral("B3:AE5"), {3, 2, 5, 31}},
        AreaCase{"CornersReversed", QStringLiteral("AE5:B3"), {3, 2, 5, 31}},
        AreaCase{"CornersCrossed", QStringLiteral("B5:D2"), {2, 2, 5, 4}},
        AreaCase{"LowerCase", QStringLiteral("ez10"), {10, 156, 10, 156}},
        AreaCase{"Dollars", QStringLiteral("$A$1:B$2"), {1, 1, 2, 2}},
        AreaCase{"LastCell", QStringLiteral("XFD1048576"), {1048576, 16384, 1048576, 16384}},
        AreaCase{"SameCellTwice", QStringLiteral("C7:C7"), {7, 3, 7, 3}}),
    CaseName());

struct BadText {
    std::string name;
    QString text;
};

class InvalidAreaText : public ::testing::TestWithParam<BadText> {};

TEST_P(InvalidAreaText, IsAnErrorNamingTheText)
{
    const QString message = errorOf([&] { xl::parseAreaText(GetParam().text); });
    // The message must hold the text in double quotes, which makes a stray blank as in " A1"
    // visible to the reader.
    EXPECT_TRUE(message.contains(u'"' + GetParam().text + u'"')) << message.toStdString();
}

// XFE1 and A1048577 are one past the last column and the last row. Nothing is repaired: A01 is not
// read as A1, a blank is not trimmed, and a full-width letter does not count as a column letter.
INSTANTIATE_TEST_SUITE_P(Engine, InvalidAreaText,
                         ::testing::Values(BadText{"Empty", QString()},
                                           BadText{"RowZero", QStringLiteral("A0")},
                                           BadText{"DigitsFirst", QStringLiteral("1A")},
                                           BadText{"OpenEnd", QStringLiteral("A1:")},
                                           BadText{"OpenStart", QStringLiteral(":A1")},
                                           BadText{"FourLetters", QStringLiteral("ZZZZ1")},
                                           BadText{"PastLastColumn", QStringLiteral("XFE1")},
                                           BadText{"PastLastRow", QStringLiteral("A1048577")},
                                           BadText{"LeadingZero", QStringLiteral("A01")},
                                           BadText{"Blank", QStringLiteral(" A1")},
                                           BadText{"ThreeParts", QStringLiteral("A1:B2:C3")},
                                           BadText{"ColumnOnly", QStringLiteral("A")},
                                           BadText{"RowOnly", QStringLiteral("1")},
                                           BadText{"FullWidth", QStringLiteral("Ａ1")}),
                         CaseName());

struct ColumnCase {
    std::string name;
    int col;
    QString letters;
};

class ColumnNames : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnNames, FollowTheSpreadsheetNaming)
{
    EXPECT_EQ(xl::columnName(GetParam().col), GetParam().letters);
    // ... and read back as the same column
    EXPECT_EQ(xl::parseAreaText(GetParam().letters + u'1').col1, GetParam().col);
}

// Letters count in base 26 without a zero. Z is 26, AA is 1 * 26 + 1 = 27, ZZ is 26 * 26 + 26 =
// 702, and XFD is 24 * 676 + 6 * 26 + 4 = 16384. The cases sit on both sides of the steps to a
// further letter.
INSTANTIATE_TEST_SUITE_P(Engine, ColumnNames,
                         ::testing::Values(ColumnCase{"A", 1, QStringLiteral("A")},
                                           ColumnCase{"Z", 26, QStringLiteral("Z")},
                                           ColumnCase{"AA", 27, QStringLiteral("AA")},
                                           ColumnCase{"AE", 31, QStringLiteral("AE")},
                                           ColumnCase{"AZ", 52, QStringLiteral("AZ")},
                                           ColumnCase{"BA", 53, QStringLiteral("BA")},
                                           ColumnCase{"EZ", 156, QStringLiteral("EZ")},
                                           ColumnCase{"ZZ", 702, QStringLiteral("ZZ")},
                                           ColumnCase{"AAA", 703, QStringLiteral("AAA")},
                                           ColumnCase{"XFD", 16384, QStringLiteral("XFD")}),
                         CaseName());

TEST(EngineColumnName, OutsideTheSheetIsAnError)
{
    // These are the numbers just below the first column and just above the last.
    EXPECT_THROW(xl::columnName(0), xl::Error);
    EXPECT_THROW(xl::columnName(16385), xl::Error);
}

struct ColumnsCase {
    std::string name;
    QString text;
    int first, last; // 0: an error
};

class ColumnsText : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnsText, SetsTheWidthOfThoseColumnsOnly)
{
    auto sheet = vitaro::test::newSheet();
    const ColumnsCase& c = GetParam();
    if (c.first == 0) {
        // Both calls are inside the lambda, so it does not matter which of the two throws.
        const QString message = errorOf([&] { sheet->columns(c.text).setColumnWidth(2); });
        EXPECT_TRUE(message.contains(c.text)) << message.toStdString();
        return;
    }
    sheet->columns(c.text).setColumnWidth(2);
    // The loop goes one column past the last to catch a width that spreads too far. For B:D it
    // looks at columns 1 to 5 and expects 2.0 at 2, 3 and 4, and 0.0, the value of a column never
    // set, at 1 and 5.
    for (int col = 1; col <= c.last + 1; ++col)
        EXPECT_EQ(sheet->columnWidth(col), col >= c.first && col <= c.last ? 2.0 : 0.0) << col;
}

// The reversed, lower-case d:b gives the same columns as B:D. A text with a row number, an open
// end, or a column past XFD is an error.
INSTANTIATE_TEST_SUITE_P(Engine, ColumnsText,
                         ::testing::Values(ColumnsCase{"One", QStringLiteral("C"), 3, 3},
                                           ColumnsCase{"Span", QStringLiteral("B:D"), 2, 4},
                                           ColumnsCase{"Reversed", QStringLiteral("d:b"), 2, 4},
                                           ColumnsCase{"TwoLetters", QStringLiteral("EZ"), 156,
                                                       156},
                                           ColumnsCase{"Empty", QString(), 0, 0},
                                           ColumnsCase{"WithRow", QStringLiteral("A1"), 0, 0},
                                           ColumnsCase{"OpenEnd", QStringLiteral("A:"), 0, 0},
                                           ColumnsCase{"TooFar", QStringLiteral("XFE"), 0, 0}),
                         CaseName());

} // namespace
