#pragma once

#include <QString>
#include <QStringView>

namespace vitaro::workbook {

// The format code of a built-in number format, as Excel shows it in a Japanese locale
// (14 is "yyyy/m/d", 28 "[$-411]ggge"年"m"月"d"日""); "General" for an id it does not define.
QString builtinFormatCode(int id);

// Whether a number format code shows a calendar date (with or without a time): it has a year,
// day, era or era year (y, d, e, g), or a month (m) that is no minute, outside quoted text,
// escaped characters and [..] sections. "0.00", "#,##0", "@" and "General" show no date, nor
// do the times "h:mm", "mm:ss" and "[h]:mm:ss".
bool isDateFormat(QStringView code);

} // namespace vitaro::workbook
