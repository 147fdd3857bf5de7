#pragma once

#include "FileIo.h"
#include "TextCodec.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vitaro::lines {

// Splits text into lines at CR LF, a lone CR or a lone LF. A last line without a line end
// counts as a line; an empty text has no lines, and so has nothing after a final line end.
QStringList split(QStringView text);
// The same lines one at a time, without a copy of each; and how many there are.
void forEachLine(QStringView text, const std::function<void(QStringView line)>& take);
qsizetype countLines(QStringView text);

// Turns every line end of text (CR LF, lone CR, lone LF) into CR LF.
QString normaliseLineEnds(QStringView text);

// A file of lines: each line followed by CR LF, the last one too; code page 932 without a
// byte-order mark (UTF-8 with its mark when a character does not fit). No lines: zero bytes.
QByteArray encodeLinesFile(const QStringList& lines);
io::Result writeLinesFile(const QString& path, const QStringList& lines);

// Reads a file of lines (or any text file) with byte-order-mark detection, or says why it
// cannot.
Result<QStringList> readLinesFile(const QString& path);

// A whole text as a file: no line end added after the last line, in the given encoding
// (with the same lossless fallback from code page 932).
io::Result writeTextFile(const QString& path, QStringView text,
                         text::Encoding encoding = text::Encoding::Cp932);

// Reads a text file: byte-order-mark detection, every line end turned into CR LF.
Result<text::Decoded> readTextFile(const QString& path);

} // namespace vitaro::lines
