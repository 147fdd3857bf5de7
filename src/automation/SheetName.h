#pragma once

// Worksheet names as the workbook format allows them.

#include <QString>

namespace xl::detail {

constexpr int kMaxSheetName = 31;

// Whether name[i] cannot stand in a sheet name: a character of the format's own list, one that
// XML cannot carry in the workbook part, or a surrogate without its partner.
bool refusedInSheetName(const QString& name, qsizetype i);

// Cuts name to kMaxSheetName UTF-16 units, never between the halves of a surrogate pair.
void cutToSheetNameLength(QString& name);

// Why name cannot name a sheet, or an empty text when it can (uniqueness aside).
QString sheetNameProblem(const QString& name);

// Sheet names compare without regard to case.
bool sameSheetName(const QString& a, const QString& b);

// The name a sheet gets from a file's base name: characters a name cannot hold become "_",
// cut to the longest allowed length; "Sheet1" when nothing is left.
QString sheetNameFromFile(const QString& baseName);

} // namespace xl::detail
