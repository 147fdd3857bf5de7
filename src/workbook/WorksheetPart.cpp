/*
 * Reads one worksheet part into a Worksheet. readWorksheet() walks the root's children and hands
 * sheetData to SheetDataReader and mergeCells to readMerges(). For each cell, place() finds the
 * position, readContent() gathers the raw strings and makeCell() interprets them by the cell's
 * type. All of them share one forward-only XmlPart, so an element's attributes have to be read
 * before its children, and each element has to be consumed before its neighbour is asked for.
 * Sorting and the removal of duplicates wait until all cells are in.
 */
#include "WorksheetPart.h"

#include "CellReference.h"
#include "ReadRefusal.h"
#include "StringItems.h"
#include "XmlPart.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace vitaro::workbook {
namespace {

// What a <c> holds, before its type says how to read it.
struct CellContent {
    QString type;
    qint64 style = 0;
    // Unset means no <v> at all, which differs from an empty <v>: the first leaves the cell out,
    // the second is still judged by its type, and as a number it is damaged.
    std::optional<QString> value;   // <v>
    std::optional<QString> inlined; // <is>
};

CellContent readContent(XmlPart& xml, const ReadLimits& limits)
{
    CellContent content;
    // Both attributes are fetched before nextChild(), which moves the reader off the <c>. A
    // missing or unreadable s gives 0, the first style.
    content.type = xml.attribute(u"t");
    content.style = xml.attribute(u"s").toLongLong();
    while (xml.nextChild()) {
        if (xml.is(u"v"))
            content.value = xml.text();
        else if (xml.is(u"is"))
            content.inlined = readStringItem(xml, limits);
        else
            xml.skip(); // the formula <f>, whose cached value is <v>
    }
    return content;
}

double numberOf(const QString& stored)
{
    bool ok = false;
    const double n = stored.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        damaged();
    return n;
}

// The serial number of an ISO 8601 date and time ("2019-04-01", "2019-04-01T12:00:00").
std::optional<double> isoSerial(const QString& text, bool date1904)
{
    const QDateTime moment = text.contains(u'T')
                                 ? QDateTime::fromString(text, Qt::ISODate)
                                 : QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    const auto day = dateSerial(moment.date(), date1904);
    if (!moment.isValid() || !day)
        return std::nullopt;
    // The time becomes a fraction of a day's 86,400,000 ms: 12:00 is 43,200,000 ms and adds 0.5 to
    // the day's serial.
    return *day + moment.time().msecsSinceStartOfDay() / 86'400'000.0;
}

void setText(Cell& cell, const QString& text, const ReadLimits& limits)
{
    // Counts UTF-16 units after unescaping, so "_x000D_" weighs one and not seven. A text of
    // exactly maxTextLength passes.
    if (text.size() > limits.maxTextLength)
        refuse(Refusal::Kind::TextTooLong);
    cell.kind = ValueKind::Text;
    cell.text = text;
}

// The cell a <c> stands for, or nullopt when it holds no value.
std::optional<Cell> makeCell(const CellContent& c, CellAt at, const SheetContext& context)
{
    const NumberStyle& style = context.styles.at(c.style);
    Cell cell;
    cell.row = at.row;
    cell.column = at.column;
    cell.numberFormat = style.numberFormat;
    const QString& t = c.type;
    if (t == u"inlineStr") {
        // Inline text is preferred; a <v> serves only when there is no <is>, and an empty result
        // is dropped at the end of the function.
        if (!c.inlined && !c.value)
            return std::nullopt;
        setText(cell, c.inlined ? *c.inlined : unescapeText(*c.value), context.limits);
        return cell;
    }
    if (!c.value)
        return std::nullopt; // a formula not yet calculated, or an empty styled cell
    const QString& v = *c.value;
    if (t.isEmpty() || t == u"n") {
        cell.kind = ValueKind::Number;
        cell.number = numberOf(v);
        // The text keeps the digits as stored, so that it does not depend on how the double would
        // be printed.
        cell.text = v.trimmed();
        cell.isDate = style.isDate;
    } else if (t == u"s") {
        bool ok = false;
        const qint64 index = v.toLongLong(&ok);
        // With three shared strings the indexes 0 to 2 are good; 3, a negative number or a word is
        // damaged, which keeps the lookup below within the list.
        if (!ok || index < 0 || index >= context.sharedStrings.size())
            damaged();
        cell.kind = ValueKind::Text;
        cell.text = context.sharedStrings[index];
    } else if (t == u"str") {
        setText(cell, unescapeText(v), context.limits);
    } else if (t == u"b") {
        const QString b = v.trimmed();
        if (b != u"0" && b != u"1" && b != u"true" && b != u"false")
            damaged();
        cell.kind = ValueKind::Boolean;
        cell.number = b == u"1" || b == u"true" ? 1 : 0;
        cell.text = cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (t == u"e") {
        setText(cell, v.trimmed(), context.limits);
        // Must follow setText(), which sets the kind to Text. As an Error the cell also escapes
        // the check for empty text below.
        cell.kind = ValueKind::Error;
    } else if (t == u"d") {
        if (const auto serial = isoSerial(v.trimmed(), context.date1904)) {
            cell.kind = ValueKind::Number;
            cell.number = *serial;
            // Fifteen significant digits, so a serial of 43556.5 reads "43556.5".
            cell.text = QString::number(*serial, 'g', 15);
            cell.isDate = true;
        } else {
            setText(cell, v, context.limits); // a day before the date system's first
        }
    } else {
        damaged();
    }
    // Checked last so that it covers each way a text comes about, such as a formula whose cached
    // result is "". Other kinds are kept.
    if (cell.kind == ValueKind::Text && cell.text.isEmpty())
        return std::nullopt;
    return cell;
}

// Walks the rows of one sheetData element. It holds references only, so the parser, context,
// counter and deque must outlive it; row_ carries over from one row to the next.
class SheetDataReader {
public:
    SheetDataReader(XmlPart& xml, const SheetContext& context, qint64& cellsRead,
                    std::deque<Cell>& cells)
        : xml_(xml), context_(context), cellsRead_(cellsRead), cells_(cells)
    {
    }

    void read()
    {
        while (xml_.nextChild()) {
            if (xml_.is(u"row"))
                readRow();
            else
                xml_.skip();
        }
    }

private:
    void readRow()
    {
        const QString r = xml_.attribute(u"r");
        if (r.isNull()) {
            // Rows count from 1: the first row without a number is 1, and one that follows row 5
            // is 6.
            ++row_;
        } else {
            bool ok = false;
            row_ = r.toLongLong(&ok);
            if (!ok || row_ < 1)
                damaged();
        }
        // Applied to numbered and counted rows alike, and it is what makes the cast of row_ to int
        // in place() fit.
        if (row_ > context_.limits.maxRow)
            refuse(Refusal::Kind::CellOutside);
        // Columns count from 0, so -1 puts a first cell without a reference into column 0.
        qint64 column = -1;
        while (xml_.nextChild()) {
            if (!xml_.is(u"c")) {
                xml_.skip();
                continue;
            }
            // Has to come before readContent(), which moves past the <c> and its reference. The
            // column is noted even if the cell is then left out, so an empty cell still pushes its
            // neighbour to the right.
            const CellAt at = place(column);
            column = at.column;
            if (auto cell = makeCell(readContent(xml_, context_.limits), at, context_)) {
                // Counts only cells that are kept, across all sheets; the limit itself is still
                // allowed.
                if (++cellsRead_ > context_.limits.maxCells)
                    refuse(Refusal::Kind::TooManyCells);
                cells_.push_back(std::move(*cell));
            }
        }
    }

    // Where the current <c> stands: at its reference, or after the cell before it.
    CellAt place(qint64 columnBefore) const
    {
        const QString r = xml_.attribute(u"r");
        if (r.isNull()) {
            // With 16,384 columns the last is 16383, so a cell after it is refused.
            if (columnBefore + 1 >= context_.limits.maxColumn)
                refuse(Refusal::Kind::CellOutside);
            return CellAt{int(row_), int(columnBefore + 1)};
        }
        const auto at = parseCellReference(r, context_.limits);
        if (!at)
            damaged();
        return *at;
    }

    XmlPart& xml_;
    const SheetContext& context_;
    qint64& cellsRead_;
    std::deque<Cell>& cells_;
    qint64 row_ = 0; // of the current <row>
};

// Row by row, left to right; of two cells at one place, the later one in the part.
void sortCells(std::vector<Cell>& cells)
{
    const auto place = [](const Cell& c) { return std::pair(c.row, c.column); };
    // Stability keeps cells of one place in the order of the part, which is what lets the loop
    // below find the latest as the last of its run.
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const Cell& a, const Cell& b) { return place(a) < place(b); });
    auto kept = cells.begin();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto next = it + 1;
        // Skips each cell that has a successor at the same place: A, B at (1, 0) and C at (1, 1)
        // leave B and C. Only cells already passed are moved from, so the places compared here are
        // intact.
        if (next != cells.end() && place(*next) == place(*it))
            continue;
        // Avoids moving a cell onto itself while nothing has been dropped yet.
        if (kept != it)
            *kept = std::move(*it);
        ++kept;
    }
    cells.erase(kept, cells.end());
}

void readMerges(XmlPart& xml, const ReadLimits& limits, std::vector<Area>& merges)
{
    while (xml.nextChild()) {
        if (xml.is(u"mergeCell")) {
            const auto area = parseArea(xml.attribute(u"ref"), limits);
            if (!area)
                damaged();
            merges.push_back(*area);
        }
        // Serves both cases: it closes a mergeCell already read and passes over any other element.
        xml.skip();
    }
}

} // namespace

void readWorksheet(const QByteArray& part, const SheetContext& context, qint64& cellsRead,
                   Worksheet& sheet)
{
    XmlPart xml(part);
    xml.openRoot(u"worksheet");
    // Cells gather in blocks, not in a vector that grows by doubling: a sheet of a million
    // small cells would hold three times their size at the moment it moves them.
    std::deque<Cell> cells;
    while (xml.nextChild()) {
        if (xml.is(u"sheetData"))
            SheetDataReader(xml, context, cellsRead, cells).read();
        else if (xml.is(u"mergeCells"))
            readMerges(xml, context.limits, sheet.merges);
        else
            xml.skip();
    }
    xml.finish();
    // One allocation of the final size, so the vector does not regrow while the deque still holds
    // the cells.
    sheet.cells.reserve(sheet.cells.size() + cells.size());
    for (Cell& c : cells)
        sheet.cells.push_back(std::move(c));
    // Releases the emptied cells before stable_sort() asks for a buffer of its own.
    cells.clear();
    sortCells(sheet.cells);
}

} // namespace vitaro::workbook
