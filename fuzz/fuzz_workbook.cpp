// A workbook (.xlsx) as an import reads it. Whatever the bytes, the reader either returns
// cells that keep the promises of its interface, within the limits, or refuses the file with
// a message for the user.

#include "FuzzSupport.h"
#include "formats/Error.h"
#include "workbook/WorkbookReader.h"

using namespace vitaro;
using namespace vitaro::workbook;

namespace {

// Small limits keep each run quick; the checks of the real ones are the same code.
ReadLimits fuzzLimits()
{
    // Limits not set here keep the defaults of ReadLimits, among them maxRow and maxColumn, which
    // checkSheet tests against.
    ReadLimits l;
    l.maxFileSize = qint64(1) << 20;
    l.maxEntries = 64;
    l.maxPartSize = qint64(256) << 10;
    l.maxTotalSize = qint64(1) << 20;
    l.maxSheets = 16;
    l.maxCells = 20000;
    l.maxSharedStrings = 10000;
    l.maxTextLength = 4096;
    return l;
}

void checkSheet(const Worksheet& sheet, const ReadLimits& l)
{
    const Cell* before = nullptr;
    for (const Cell& c : sheet.cells) {
        const QString where = cellName(c.row, c.column);
        // Rows count from 1 and columns from 0, which is why maxRow itself is allowed and
        // maxColumn is not.
        fuzz::check(c.row >= 1 && c.row <= l.maxRow && c.column >= 0 && c.column < l.maxColumn,
                    "cell outside the bounds", where);
        // Strictly ascending by row, then column, so one comparison with the cell before finds
        // both faults: (2, 3) after (2, 4) is out of order, and (2, 3) after (2, 3) is doubled.
        fuzz::check(!before || std::pair(before->row, before->column) < std::pair(c.row, c.column),
                    "cells not sorted or doubled", where);
        // Compares addresses: find has to return this very element, not an equal cell elsewhere.
        fuzz::check(sheet.find(c.row, c.column) == &c, "find misses a cell", where);
        fuzz::check(c.text.size() <= l.maxTextLength, "text longer than the limit", where);
        fuzz::check(c.kind != ValueKind::Text || !c.text.isEmpty(), "an empty text cell", where);
        fuzz::check(!c.isDate || c.kind == ValueKind::Number, "a date that is no number", where);
        fuzz::check(!c.numberFormat.isEmpty(), "no number format", where);
        before = &c;
    }
    for (const Area& a : sheet.merges) {
        // Both corners belong to the area, so one of a single row, column or cell passes.
        fuzz::check(a.firstRow >= 1 && a.firstRow <= a.lastRow && a.lastRow <= l.maxRow &&
                        a.firstColumn >= 0 && a.firstColumn <= a.lastColumn &&
                        a.lastColumn < l.maxColumn,
                    "merged area out of shape or bounds");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input =
        fuzz::freshFolder(QStringLiteral("workbook")) + QStringLiteral("/in.xlsx");
    fuzz::writeBytes(input, fuzz::bytesOf(data, size));
    const ReadLimits limits = fuzzLimits();
    try {
        const Workbook book = read(input, limits);
        fuzz::check(qint64(book.sheets.size()) <= limits.maxSheets, "more sheets than the limit");
        qint64 cells = 0;
        for (const Worksheet& sheet : book.sheets) {
            checkSheet(sheet, limits);
            // The limit holds for the whole workbook: three sheets of 8000 cells each make 24000
            // and break the 20000, though none does alone.
            cells += qint64(sheet.cells.size());
        }
        fuzz::check(cells <= limits.maxCells, "more cells than the limit");
    } catch (const Error& e) {
        // Only Error counts as a refusal, and its text has to open with these words and contain
        // the path; an exception of another type is not caught here and ends the run.
        fuzz::check(e.message().startsWith(QStringLiteral("ブックを")), "a message of another kind",
                    e.message());
        fuzz::check(e.message().contains(input), "the message does not name the file", e.message());
    }
    return 0;
}
