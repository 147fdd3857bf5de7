/*
 * Checks serial dates, cell names and the lookup of cells in a sheet. Single cases pin the edges
 * of the 1900 and 1904 systems, and a round trip then takes dateSerial() and serialDate() through
 * about three centuries day by day. The remaining tests try cellName() where column names gain a
 * letter, and Worksheet::find() on a sparse grid whose cells carry their own names as text.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "workbook/WorkbookCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vitaro::workbook {
namespace {

struct SerialCase {
    std::string name;
    double serial;
    bool date1904;
    QDate expected; // invalid: no day
};

// Makes a failing case show its name rather than the raw bytes of the struct.
void PrintTo(const SerialCase& c, std::ostream* os)
{
    *os << c.name;
}

class SerialDates : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialDates, ReadAsTheCalendarDay)
{
    const SerialCase& c = GetParam();
    EXPECT_EQ(serialDate(c.serial, c.date1904), c.expected);
}

// The 1900 system counts 1 January 1900 as 1 and gives 60 to a 29 February that never existed: 31
// + 28 = 59 is 28 February and 61 is 1 March. The 1904 system starts at 0 in a real leap year, so
// 31 + 29 = 60 is 1 March. The same day is 1462 lower there: 43556 becomes 42094, and the last day
// 2958465 becomes 2957003.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialDates,
    ::testing::Values(
        SerialCase{"FirstDay", 1, false, QDate(1900, 1, 1)},
        SerialCase{"LastRealFebruaryDay", 59, false, QDate(1900, 2, 28)},
        SerialCase{"FictitiousLeapDayReadAsTheDayBefore", 60, false, QDate(1900, 2, 28)},
        SerialCase{"FirstOfMarch", 61, false, QDate(1900, 3, 1)},
        SerialCase{"AprilFool2019", 43556, false, QDate(2019, 4, 1)},
        SerialCase{"TimeOfDayDropped", 43556.999, false, QDate(2019, 4, 1)},
        SerialCase{"LastDay", 2958465, false, QDate(9999, 12, 31)},
        SerialCase{"Zero", 0, false, QDate()},
        SerialCase{"FractionBeforeTheFirstDay", 0.75, false, QDate()},
        SerialCase{"Negative", -1, false, QDate()},
        SerialCase{"PastTheLastDay", 2958466, false, QDate()},
        SerialCase{"NotANumber", std::nan(""), false, QDate()},
        SerialCase{"Infinite", std::numeric_limits<double>::infinity(), false, QDate()},
        SerialCase{"Zero1904", 0, true, QDate(1904, 1, 1)},
        SerialCase{"Sixty1904", 60, true, QDate(1904, 3, 1)},
        SerialCase{"AprilFool2019In1904", 43556 - 1462, true, QDate(2019, 4, 1)},
        SerialCase{"LastDay1904", 2957003, true, QDate(9999, 12, 31)},
        SerialCase{"PastTheLastDay1904", 2957004, true, QDate()},
        SerialCase{"Negative1904", -0.5, true, QDate()}),
    test::CaseName());

// Every day both systems can count goes to its serial number and back, and the serial
// numbers follow one another (but for the 1900 system's 60, which no day has).
TEST(SerialDates, EveryDayRoundTrips)
{
    for (const bool date1904 : {false, true}) {
        const QDate first = date1904 ? QDate(1904, 1, 1) : QDate(1900, 1, 1);
        double expected = date1904 ? 0 : 1;
        for (QDate d = first; d <= QDate(2200, 12, 31); d = d.addDays(1)) {
            // After 28 February the running count stands at 60, which has to be skipped.
            if (!date1904 && d == QDate(1900, 3, 1))
                expected = 61;
            const auto serial = dateSerial(d, date1904);
            // ASSERT rather than EXPECT: it guards the dereference below, and it stops at the
            // first wrong day instead of reporting the thousands that follow.
            ASSERT_TRUE(serial) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(*serial, expected) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(serialDate(*serial, date1904), d);
            expected += 1;
        }
    }
    EXPECT_EQ(dateSerial(QDate(9999, 12, 31), false), 2958465);
    // A day before the system's first one has no serial number, and neither has an invalid date.
    EXPECT_EQ(dateSerial(QDate(1899, 12, 31), false), std::nullopt);
    EXPECT_EQ(dateSerial(QDate(1903, 12, 31), true), std::nullopt);
    EXPECT_EQ(dateSerial(QDate(), false), std::nullopt);
}

TEST(CellNames, LettersRunOnAfterZ)
{
    // One and two letters give 26 + 26 * 26 = 702 names, so index 701 is ZZ and 702 starts the
    // three-letter names at AAA. Index 16383 is the last of the 16,384 columns.
    const std::pair<int, const char*> cases[] = {{0, "A1"},     {25, "Z1"},     {26, "AA1"},
                                                 {51, "AZ1"},   {52, "BA1"},    {701, "ZZ1"},
                                                 {702, "AAA1"}, {16383, "XFD1"}};
    for (const auto& [column, name] : cases)
        EXPECT_EQ(cellName(1, column), QString::fromLatin1(name)) << column;
    EXPECT_EQ(cellName(1048576, 2), QStringLiteral("C1048576"));
}

TEST(WorksheetFind, FindsEveryCellAndNothingBetween)
{
    Worksheet sheet;
    // Five rows by three columns give 15 cells, added by row and then by column, the same order in
    // which read() returns them.
    for (int row = 1; row <= 9; row += 2) {
        for (int column = 0; column <= 8; column += 4) {
            Cell c;
            c.row = row;
            c.column = column;
            c.text = cellName(row, column);
            sheet.cells.push_back(c);
        }
    }
    // The probes reach one step beyond the filled rows and columns on both sides, and also hit the
    // gaps between them.
    for (int row = 0; row <= 10; ++row) {
        for (int column = -1; column <= 9; ++column) {
            const Cell* found = sheet.find(row, column);
            if (row % 2 == 1 && column >= 0 && column % 4 == 0) {
                ASSERT_NE(found, nullptr) << row << ',' << column;
                EXPECT_EQ(found->text, cellName(row, column));
            } else {
                EXPECT_EQ(found, nullptr) << row << ',' << column;
            }
        }
    }
    EXPECT_EQ(Worksheet().find(1, 0), nullptr);
}

} // namespace
} // namespace vitaro::workbook
