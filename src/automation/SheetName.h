#pragma once

// Worksheet names as the workbook format allows them; the character rule and the length cut
// are public, in automation/Engine.h.

#include "automation/Engine.h"

#include <QString>

namespace xl::detail {

// Why name cannot name a sheet, or an empty text when it can (uniqueness aside).
QString sheetNameProblem(const QString& name);

// Sheet names compare without regard to case.
bool sameSheetName(const QString& a, const QString& b);

// The name a sheet gets from a file's base name: characters a name cannot hold become "_",
// cut to the longest allowed length; "Sheet1" when nothing is left.
QString sheetNameFromFile(const QString& baseName);

} // namespace xl::detail
