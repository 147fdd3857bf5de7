#pragma once

// Worksheet names as the workbook format allows them.

#include <QString>

namespace xl::detail {

constexpr int kMaxSheetName = 31;

// Whether text[i] is a surrogate without its partner: no character, and the workbook file
// cannot carry it.
bool isUnpairedSurrogate(const QString& text, qsizetype i);

// Why name cannot name a sheet, or an empty text when it can (uniqueness aside).
QString sheetNameProblem(const QString& name);

// Sheet names compare without regard to case.
bool sameSheetName(const QString& a, const QString& b);

// The name a sheet gets from a file's base name: characters a name cannot hold become "_",
// cut to the longest allowed length; "Sheet1" when nothing is left.
QString sheetNameFromFile(const QString& baseName);

} // namespace xl::detail
