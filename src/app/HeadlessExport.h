#pragma once

#include <QString>

namespace vitaro {

// vitaro --export DOC OUT: the program's forms, never shown, on Qt's offscreen platform (no
// display needed). The first-show start runs, DOC is opened with the open command and the
// sheet exported to OUT with the export command, their dialogs answered with the two
// names. Every message goes to standard error, and nothing is opened on the desktop. The
// run shuts down as a closed window does. Returns 0 when the export completed, 1 otherwise.
// Call it before any QApplication exists.
int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook);

// vitaro --pdf DOC OUT: the same run with the PDF command, the sheet written to OUT as PDF.
int runHeadlessPdf(int argc, char** argv, const QString& document, const QString& pdf);

} // namespace vitaro
