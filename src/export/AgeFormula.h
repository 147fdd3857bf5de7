#pragma once

#include <QDate>
#include <QString>

namespace vitaro::sheetexport {

// A date as four-digit year, two-digit month and two-digit day, each followed by its
// text: ("年", "月", "日") gives 1976年06月19日, ("-", "-", "") gives 1976-06-19.
QString dateWithParts(const QDate& date, const QString& afterYear, const QString& afterMonth,
                      const QString& afterDay);

// The age cell: =DATEDIF("1976-06-19",TODAY(),"Y")&"才", kept current by the viewer.
QString ageFormula(const QDate& birthDate);

// Completed years from birthDate to today, as DATEDIF counts them: a year is complete on
// the day whose month and day reach the birth's (29 February reaches it on 1 March in other
// years). Negative when birthDate lies after today.
int completedYears(const QDate& birthDate, const QDate& today);

// What the formula shows on the day today, stored with it for viewers that do not
// recalculate: the completed years followed by 才, or for a birth date after today the
// error a spreadsheet gives DATEDIF for a start after the end, as LibreOffice stores it
// (#VALUE!).
QString ageResult(const QDate& birthDate, const QDate& today);

} // namespace vitaro::sheetexport
