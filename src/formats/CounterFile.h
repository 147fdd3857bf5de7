#pragma once

#include "FileIo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vitaro::counter {

// The record counter file (document::kCounter): line 1 holds the number of records in decimal;
// further lines, which the program never writes, are kept as they are.

// Line 1 as a decimal integer: an optional sign and digits, nothing else. Throws
// vitaro::Error when the list has no line 1 or line 1 is not such a number.
int readCount(const QStringList& lines);

// The lines with line 1 replaced by value in decimal (a list without lines gets one).
QStringList withCount(QStringList lines, int value);

} // namespace vitaro::counter
