/*
 * Looks up cells by position, names them, and converts between serial numbers and calendar days.
 * Both conversions share the same base dates, so a change to one must be matched in the other.
 */
#include "WorkbookCells.h"

#include <algorithm>
#include <cmath>

namespace vitaro::workbook {
namespace {

constexpr qint64 kLast1900Serial = 2958465; // 9999-12-31
constexpr qint64 kLast1904Serial = 2957003;

// Days before 1900-03-01 count from 1899-12-31, one day later than the rest: the 1900
// system has a 29 February that the calendar does not.
const QDate kEarlyBase(1899, 12, 31);
const QDate kBase1900(1899, 12, 30);
const QDate kBase1904(1904, 1, 1);
const QDate kFirstMarch1900(1900, 3, 1);
const QDate kLastDay(9999, 12, 31);

} // namespace

const Cell* Worksheet::find(int row, int column) const
{
    // The binary search relies on cells being sorted by row, then column.
    const auto before = [](const Cell& c, std::pair<int, int> at) {
        return std::pair(c.row, c.column) < at;
    };
    const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair(row, column), before);
    if (it == cells.end() || it->row != row || it->column != column)
        return nullptr;
    return &*it;
}

QString cellName(int row, int column)
{
    QString letters;
    // Letters have no zero digit, hence the n - 1: column 27 starts as n = 28, gives B, then n = 1
    // gives A, so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

QDate serialDate(double serial, bool date1904)
{
    // NaN and infinities have no day to convert to an integer.
    if (!std::isfinite(serial))
        return {};
    const double day = std::floor(serial);
    if (date1904)
        return day >= 0 && day <= kLast1904Serial ? kBase1904.addDays(qint64(day)) : QDate();
    if (day < 1 || day > kLast1900Serial)
        return {};
    // Serial 59 and 60 both give 1900-02-28; 61 counts from the other base and gives 1900-03-01.
    if (day < 61)
        return kEarlyBase.addDays(day == 60 ? 59 : qint64(day));
    return kBase1900.addDays(qint64(day));
}

std::optional<double> dateSerial(const QDate& date, bool date1904)
{
    if (!date.isValid() || date > kLastDay)
        return std::nullopt;
    const QDate base = date1904 ? kBase1904 : date < kFirstMarch1900 ? kEarlyBase : kBase1900;
    const qint64 serial = base.daysTo(date);
    // In the 1900 system 1899-12-31 comes out as 0 and is refused. No day returns 60, so a serial
    // of 60 comes back as 59.
    if (serial < (date1904 ? 0 : 1))
        return std::nullopt;
    return double(serial);
}

} // namespace vitaro::workbook
