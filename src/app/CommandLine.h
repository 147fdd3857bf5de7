#pragma once

#include "service/OutputSettings.h"

#include <QString>
#include <QStringList>

namespace vitaro {

// What the program is asked to do by its arguments. New ways of starting it (a document to
// open, an export without a window) are further actions: a row in the parser's table, a
// value here, and a case in runProgram().
struct CommandLine {
    enum class Action {
        Editor, // no arguments: the editor with a new sheet
        Open,   // one document file: the editor with that document opened
        Export, // --export DOC OUT: DOC's sheet exported as the workbook OUT, no window
        Pdf,    // --pdf DOC OUT: DOC's sheet written as the PDF file OUT, no window
        Docx,   // --docx DOC OUT: DOC's sheet written as the Word document OUT, no window
        Skills, // --skills DOC: the experience totals of DOC's records as CSV, no window
        Import, // --import BOOK OUT: the sheet in the workbook BOOK saved as the document OUT
        Help,   // --help, -h: the usage on standard output
        Version, // --version: the program's name and version on standard output
        Error,  // anything else: the message and the usage on standard error
    };
    Action action = Action::Editor;
    QStringList files; // the files the action works on, in the order given
    QString message;   // for Error
    // For Export and Pdf: --layout submission prints the submitted layout (提出用), and
    // --address its 住所 row.
    bool submission = false;
    bool address = false;
    // For Export and Pdf: the copy's settings (--anonymous, --initials, --replace, --records,
    // --since-years) and --strict, which writes nothing when the leak scan finds something.
    OutputSettings settings;
    bool strict = false;
    // --profile NAME: the layout and settings of one of the user's output profiles instead.
    QString profile;
};

// args without the program name.
CommandLine parseCommandLine(const QStringList& args);

QString usageText();
// "ヴィタロ！ (Vitaro) 1.0.0" and a line feed.
QString versionText();

} // namespace vitaro
