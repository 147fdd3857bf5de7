#pragma once

// Workbooks as .xlsx files, written through libxlsxwriter.

#include "automation/Engine.h"

#include <QString>

namespace xl::detail {

// path, with ".xlsx" appended when its file name has no extension.
QString withXlsxExtension(const QString& path);

// Writes every sheet of book to path. The file is written beside path under a temporary
// name and renamed over path only when the library reports success, so a failed save leaves
// an existing file as it was. Throws Error with the path and the reason.
void writeXlsxFile(const Workbook& book, const QString& path);

} // namespace xl::detail
