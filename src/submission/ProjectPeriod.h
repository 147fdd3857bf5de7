#pragma once

#include "sheet/Record.h"

#include <QDate>
#include <QString>

namespace vitaro::submission {

// A record's period as a submitted sheet shows it, in three lines:
// 「2019年4月～」「2021年3月」「（2年0ヶ月）」. A record whose end lies in or after the month
// of date is still running: 「現在」 stands for its end, and its length runs to that month.
// The length counts calendar months, both ends included; there is none when a date cannot
// be read or the end lies before the start, and a date that cannot be read shows its text.
QString periodText(const Record& record, const QDate& date);

// The months from start's to end's, both included; 0 when end's month lies before start's.
int monthsCovered(const QDate& start, const QDate& end);

// Completed years from birth to date (満年齢) as 「41歳」; empty when birth is no date or lies
// after date.
QString ageText(const QDate& birth, const QDate& date);

// 「2026年12月16日現在」.
QString asOfText(const QDate& date);

} // namespace vitaro::submission
