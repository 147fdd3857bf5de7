#pragma once

// Cell and column addresses as range texts write them.

#include <QString>
#include <QStringView>

#include <utility>

namespace xl::detail {

// The column number of letters ("A" 1, "XFD" 16384), case-insensitive; 0 when the text is
// not a column within the sheet.
int columnNumber(QStringView letters);

// "A" or "A:C" (either order, optional "$") as first and last column; throws Error naming
// the text for anything else.
std::pair<int, int> parseColumnsText(const QString& text);

} // namespace xl::detail
