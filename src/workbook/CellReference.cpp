/*
 * Reads cell names and ranges into numbers, with rows from 1 and columns from 0. Malformed text
 * gives nullopt, while a well-formed name outside the limits is refused; parseArea passes both
 * outcomes on from parseCellReference.
 */
#include "CellReference.h"

#include "ReadRefusal.h"

#include <algorithm>

namespace vitaro::workbook {
namespace {

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<CellAt> parseCellReference(QStringView reference, const ReadLimits& limits)
{
    // Values are counted only up to just past the bounds, so no name overflows.
    const qint64 cap = qint64(std::max(limits.maxRow, limits.maxColumn)) + 1;
    qsizetype i = 0;
    qint64 column = 0;
    // Letters count in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, returned as column 27.
    for (; i < reference.size() && isLetter(reference[i]); ++i)
        column = std::min(cap, column * 26 + (reference[i].toUpper().unicode() - u'A' + 1));
    const qsizetype letters = i;
    qint64 row = 0;
    for (; i < reference.size() && isDigit(reference[i]); ++i)
        row = std::min(cap, row * 10 + (reference[i].unicode() - u'0'));
    // Turns away "B", "3", "B0" and anything left over after the digits, as in "B3x".
    if (letters == 0 || i == letters || i != reference.size() || row == 0)
        return std::nullopt;
    // A capped value is still past both limits, so capping can't let a cell in.
    if (row > limits.maxRow || column > limits.maxColumn)
        refuse(Refusal::Kind::CellOutside);
    return CellAt{int(row), int(column - 1)};
}

std::optional<Area> parseArea(QStringView range, const ReadLimits& limits)
{
    const qsizetype colon = range.indexOf(u':');
    const auto first = parseCellReference(colon < 0 ? range : range.first(colon), limits);
    // Only the first colon splits, so in "A1:B2:C3" the second half is "B2:C3", which names no
    // cell.
    const auto last = colon < 0 ? first : parseCellReference(range.sliced(colon + 1), limits);
    if (!first || !last)
        return std::nullopt;
    Area area;
    // Corners are put in order: "C2:A1" gives rows 1 to 2 and columns 0 to 2.
    area.firstRow = std::min(first->row, last->row);
    area.lastRow = std::max(first->row, last->row);
    area.firstColumn = std::min(first->column, last->column);
    area.lastColumn = std::max(first->column, last->column);
    return area;
}

} // namespace vitaro::workbook
