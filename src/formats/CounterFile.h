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

// The one read of a counter file: its lines and the count on line 1, or why there is none.
// Each caller decides in one line what a counter it cannot use means to it.
struct Reading {
    bool exists = false;              // a file is there (readable or not)
    std::optional<QStringList> lines; // nullopt: missing or unreadable
    std::optional<int> count;         // nullopt: no lines, or line 1 is no number
    QString reason;                   // why count is nullopt

    // The count; throws vitaro::Error with the reason when there is none.
    int countOrThrow() const;
};
Reading read(const QString& path);

// The lines with line 1 replaced by value in decimal (a list without lines gets one).
QStringList withCount(QStringList lines, int value);

} // namespace vitaro::counter
