#pragma once

#include "WorkbookCells.h"

#include <QString>

namespace vitaro::workbook {

// What read() accepts. A skill sheet's workbook is some tens of kilobytes; agency templates
// with pictures a few megabytes. The limits bound what a hostile file can make the reader
// hold: memory stays within 64 MiB + 16 × the unpacked size of the parts read.
struct ReadLimits {
    qint64 maxFileSize = qint64(64) << 20;     // the .xlsx file itself
    int maxEntries = 10000;                     // entries in the archive
    // Unpacked bytes of any part read, and of all together. The program's own workbook of
    // 20,000 records (the most a document holds) has a worksheet of about 140 MB: every cell
    // of a record's frame is written, with its style and no value.
    qint64 maxPartSize = qint64(160) << 20;
    qint64 maxTotalSize = qint64(192) << 20;
    qint64 ratioCheckFrom = qint64(1) << 20;   // parts larger than this …
    qint64 maxRatio = 200;                     // … at most this many times their packed size
    int maxSheets = 256;                        // worksheets read
    qint64 maxCells = 2'000'000;                // cells of all worksheets together
    qint64 maxSharedStrings = 1'000'000;        // entries of the shared strings
    qint64 maxTextLength = 32767;               // characters of one cell (the format's own limit)
    int maxRow = 1048576;                       // the format's own bounds
    int maxColumn = 16384;
};

// Reads the workbook at path: its worksheets' cell values, merged areas and date system.
// Only what holds cell values is read: the workbook part, its relationships, the shared
// strings, the styles' number formats and the worksheets. Pictures, charts, external links,
// macros and everything else are never opened. Only stored and Deflate entries are read; an
// XML part with a DTD is refused. Throws vitaro::Error with a message for the user, in
// Japanese, naming the file: not a workbook or damaged, a limit passed, an old binary
// workbook (.xls) or a password-protected one (each saying how to save it as .xlsx).
Workbook read(const QString& path, const ReadLimits& limits = {});

} // namespace vitaro::workbook
