#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace vitaro {

// Text for a terminal: every C0 and C1 control character and DEL shown as a visible escape
// ("\x1b", "\x07", "\x9b"), so nothing a document holds can move the cursor, retitle the
// window or clear the screen. Line feeds stay; a CR or CR LF becomes a line feed first.
QString consoleText(const QString& text);

// consoleText(text) in UTF-8, written to stream and flushed.
void printToConsole(std::FILE* stream, const QString& text);

// Qt's own warnings go to standard error through consoleText() as well.
void installConsoleMessageHandler();

} // namespace vitaro
