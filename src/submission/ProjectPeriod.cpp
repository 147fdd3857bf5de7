/*
 * Words periods, ages and dates for a submitted sheet. Periods are compared and counted by month
 * index, so the day of the month has no effect on them, while ages depend on the full dates.
 */
#include "ProjectPeriod.h"

#include "export/AgeFormula.h"
#include "service/ExperienceTotals.h"

namespace vitaro::submission {
namespace {

QString monthText(const QDate& date)
{
    return QStringLiteral("%1年%2月").arg(date.year()).arg(date.month());
}

// A stored date's text as typed, without the closing "/" the editor adds.
QString storedText(QString text)
{
    text = text.trimmed();
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

int monthIndex(const QDate& date)
{
    // Counting months from zero makes neighbouring months differ by one across a year's end:
    // December 2020 gives 24251 and January 2021 gives 24252.
    return date.year() * 12 + date.month() - 1;
}

} // namespace

int monthsCovered(const QDate& start, const QDate& end)
{
    // The added one counts the starting month too: April 2019 to March 2021 is 24254 - 24231 + 1 =
    // 24.
    const int months = monthIndex(end) - monthIndex(start) + 1;
    return months > 0 ? months : 0;
}

QString periodText(const Record& record, const QDate& date)
{
    const QDate start = record.start();
    const QDate end = record.end();
    // An end that cannot be read never counts as running; its typed text is shown instead.
    const bool running = end.isValid() && date.isValid() && monthIndex(end) >= monthIndex(date);
    const QString from = start.isValid() ? monthText(start) : storedText(record.startDate);
    const QString to = running ? QStringLiteral("現在")
                               : (end.isValid() ? monthText(end) : storedText(record.endDate));
    QString text = from + QStringLiteral("～\n") + to;
    const QDate last = running ? date : end;
    // A running record that starts after the month of date gets no length either, because last is
    // then date.
    if (start.isValid() && last.isValid() && monthIndex(last) >= monthIndex(start))
        text += QStringLiteral("\n（") + yearsMonthsText(monthsCovered(start, last)) +
                QStringLiteral("）");
    return text;
}

QString ageText(const QDate& birth, const QDate& date)
{
    if (!birth.isValid() || !date.isValid() || birth > date)
        return {};
    return QStringLiteral("%1歳").arg(sheetexport::completedYears(birth, date));
}

QString asOfText(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日現在").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace vitaro::submission
