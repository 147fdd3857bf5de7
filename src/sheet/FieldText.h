#pragma once

#include <QDate>
#include <QString>

namespace vitaro::fieldtext {

// The rules of the sheet's fields, which the window's controls apply to whatever they are
// given: a sheet opened without a window holds its texts exactly as the window would.

// Text for a one-line field: every line break (CR LF, a lone CR or LF, U+2028, U+2029)
// becomes one space. All the text is kept, and a file that stores one field a line never
// gains a line.
QString oneLine(const QString& text);

// The most characters a one-line box holds; a longer text keeps its beginning.
inline constexpr qsizetype kMaxLineLength = 32767;

// A one-line box's text: oneLine, cut to kMaxLineLength.
QString lineBoxText(const QString& text);

// A text of several lines as a memo gives it back: every line break (CR LF, a lone CR or LF,
// U+2028, U+2029, and the block marks U+FDD0 and U+FDD1) becomes CR LF.
QString memoText(const QString& text);

// The dates a date box holds: earlier or later ones become the nearest of them.
QDate dateBoxDate(const QDate& date);

} // namespace vitaro::fieldtext
