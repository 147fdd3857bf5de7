#pragma once

// Cell text as the workbook file carries it.

#include <QByteArray>
#include <QStringView>

namespace xl::detail {

// The most UTF-16 units one cell of the workbook format holds.
constexpr qsizetype kMaxCellText = 32767;

// UTF-8 for a text of the workbook file. Characters XML cannot carry (control characters
// other than tab and line feed, U+FFFE, U+FFFF) are written as the format's _xHHHH_ escapes,
// and a literal "_xHHHH_" in the text has its underscore escaped, so readers that decode
// escapes give back the text as written. A lone surrogate becomes U+FFFD.
//
// The file only, never the sheet: a text longer than a cell holds is cut at a character
// boundary, after kMaxCellText UTF-16 units or where its escaped form reaches the writing
// library's limit of kMaxCellText characters, whichever comes first.
QByteArray xlsxText(QStringView text);

// Whether xlsxText keeps all of text, nothing cut.
bool fitsInCell(QStringView text);

} // namespace xl::detail
