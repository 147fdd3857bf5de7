#pragma once

#include "service/OutputChoice.h"
#include "service/OutputSettings.h"

#include <QString>

namespace vitaro {

// vitaro --export DOC OUT: the program's forms, never shown, on Qt's offscreen platform (no
// display needed). The first-show start runs, DOC is opened with the open command and the
// sheet exported to OUT with the export command, their dialogs answered with the two
// names. Every message goes to standard error, and nothing is opened on the desktop. The
// run shuts down as a closed window does. Returns 0 when the export completed, 1 otherwise.
// Call it before any QApplication exists.
// What the command line asked of the output: its layout (the submitted one lays its pages out
// with a GUI application's fonts, on the offscreen platform), the copy's settings, and
// whether a finding of the leak scan stops it (strict).
struct HeadlessOutput {
    OutputChoice choice;
    OutputSettings settings;
    bool strict = false;
};

int runHeadlessExport(int argc, char** argv, const QString& document, const QString& workbook,
                      const HeadlessOutput& output = {});

// vitaro --pdf DOC OUT: the same run with the PDF command, the sheet written to OUT as PDF.
int runHeadlessPdf(int argc, char** argv, const QString& document, const QString& pdf,
                   const HeadlessOutput& output = {});

// vitaro --docx DOC OUT: the same run, the sheet written to OUT as a Word document.
int runHeadlessDocx(int argc, char** argv, const QString& document, const QString& docx,
                    const HeadlessOutput& output = {});

} // namespace vitaro
