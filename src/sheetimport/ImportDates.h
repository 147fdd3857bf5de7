#pragma once

#include "workbook/WorkbookCells.h"

#include <QDate>
#include <QStringView>

#include <optional>

namespace vitaro::sheetimport {

// The day a month without a day stands for: its first (a start, a birth date) or its last
// (the end of a project that ran through that month).
enum class MonthDay { First, Last };

// A date as a workbook's project period or birth date holds it, read after NFKC (full-width
// digits and punctuation as ASCII), blanks ignored. A month without a day is its first day,
// or its last with MonthDay::Last.
//   2019/04  2019/4/1  2019-04  2019年4月  2019年4月1日  2019.04  2019.4.1  201904  20190401
//   H31.4  R1.5  令和元年5月  平成31年4月1日  R1/5  (eras M T S H R, 明治 大正 昭和 平成 令和)
// 「現在」, 「至現在」, 「至 現在」 and 「～現在」 read as today. An era date must lie
// within its era (H31.5 is not a date). Anything else is nullopt.
std::optional<QDate> readImportDate(QStringView text, const QDate& today,
                                    MonthDay monthDay = MonthDay::First);

// The date of a cell: a date-formatted number as its serial date; a plain number that looks
// like yyyymm or yyyymmdd, or text, as readImportDate reads it.
std::optional<QDate> cellDate(const workbook::Cell& cell, bool date1904, const QDate& today);

} // namespace vitaro::sheetimport
