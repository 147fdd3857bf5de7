#pragma once

#include <QString>

namespace vitaro {

// vitaro --import SHEET.xlsx OUT.vtr: the sheet the workbook holds, read as the import command
// reads it, saved as the document OUT (".vtr" added to a name without an extension), without
// a window. Every value left over is told on standard error, one a line. An existing OUT is
// never replaced. Returns 0 when the document was written, 1 when the workbook could not be
// read or the document not written, 2 when OUT exists. Call it before any QApplication exists.
int runHeadlessImport(int argc, char** argv, const QString& workbook, const QString& document);

} // namespace vitaro
