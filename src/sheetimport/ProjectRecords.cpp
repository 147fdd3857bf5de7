/*
 * Turns the rows of one record into an ImportedRecord by walking the table's columns and sorting
 * their cells by the column's kind. Phase marks are settled during that walk, while period and
 * text cells are collected first, since several columns may feed the same field. Cells visited are
 * marked read on the grid, and what does not fit is left over there with a reason. The phases list
 * is shared between calls, so the records of a workbook must be read with the same list for their
 * role numbers to agree.
 */
#include "ProjectRecords.h"

#include "CellText.h"
#include "ImportDates.h"
#include "LabelText.h"
#include "PeriodText.h"
#include "RoleMarks.h"

#include <vector>

namespace vitaro::sheetimport {
namespace {

using workbook::Cell;

// Goes row by row, then across, so lines spread over several rows keep their reading order. Blank
// cells do not appear, as the grid leaves them out.
std::vector<const Cell*> cellsUnder(const SheetGrid& grid, const TableColumn& column,
                                    const RecordRows& rows)
{
    std::vector<const Cell*> out;
    for (int row = rows.firstRow; row <= rows.lastRow; ++row)
        for (const Cell* cell : grid.row(row))
            if (cell->column >= column.firstColumn && cell->column <= column.lastColumn)
                out.push_back(cell);
    return out;
}

// Signs that a phase was not done: read, and not a mark.
bool isBlankMark(const Cell& cell)
{
    const QString text = normalisedLabel(cell.text);
    for (const QStringView sign : {u"×", u"✕", u"-", u"ー", u"―", u"0"})
        if (text == sign)
            return true;
    return cell.kind == workbook::ValueKind::Number && cell.number == 0;
}

// The texts of cells, one line each, the cells of a period joined as one text.
QStringList linesOf(const SheetGrid& grid, const std::vector<const Cell*>& cells)
{
    QStringList lines;
    for (const Cell* cell : cells)
        lines << cellLines(*cell, grid.date1904());
    return lines;
}

// A period in the record's date text; a text that is no date leaves the whole period over.
struct PeriodReader {
    SheetGrid& grid;
    const QDate& today;
    const Cell* first = nullptr;
    QStringList written;
    bool unread = false;

    QString dateText(const QString& text, MonthDay monthDay)
    {
        // An empty text is a date not written, which is no failure; only a non-empty text that
        // cannot be read sets unread.
        if (text.isEmpty())
            return {};
        if (const std::optional<QDate> date = readImportDate(text, today, monthDay))
            return records::dateText(*date);
        unread = true;
        return {};
    }
};

} // namespace

std::optional<ImportedRecord> readRecord(SheetGrid& grid, const ProjectTable& table,
                                         const RecordRows& rows, QStringList& phases,
                                         const QDate& today)
{
    Record record;
    QStringList summary, environment, language;
    std::vector<const Cell*> period, start, end;
    bool holdsSomething = false;
    for (const TableColumn& column : table.columns) {
        const std::vector<const Cell*> cells = cellsUnder(grid, column, rows);
        for (const Cell* cell : cells)
            grid.markRead(*cell);
        // A number alone does not count, so a template row with just its 「3」 filled in gives
        // nullopt.
        holdsSomething = holdsSomething || (column.kind != ColumnKind::Number && !cells.empty());
        switch (column.kind) {
        case ColumnKind::Number:
            break;
        case ColumnKind::Period:
            period.insert(period.end(), cells.begin(), cells.end());
            break;
        case ColumnKind::Start:
            start.insert(start.end(), cells.begin(), cells.end());
            break;
        case ColumnKind::End:
            end.insert(end.end(), cells.begin(), cells.end());
            break;
        case ColumnKind::Summary:
            summary << linesOf(grid, cells);
            break;
        case ColumnKind::Environment:
            environment << linesOf(grid, cells);
            break;
        case ColumnKind::Language:
            language << linesOf(grid, cells);
            break;
        case ColumnKind::Phase: {
            // The heading is registered even when no cell is marked, so role places follow the
            // order of the columns, not of the marks. Two columns with the same heading share one
            // role.
            if (!phases.contains(column.heading))
                phases << column.heading;
            const qsizetype phase = phases.indexOf(column.heading);
            for (const Cell* cell : cells) {
                if (!isRoleMark(*cell)) {
                    if (!isBlankMark(*cell))
                        grid.leave(*cell, cellText(*cell, grid.date1904()),
                                   QStringLiteral("工程の印として読めません"));
                } else if (phase < Record::kRoleCount) {
                    record.roles[std::size_t(phase)] = true;
                } else {
                    // The ninth heading has index 8, which is past the end of roles. The heading
                    // is listed, as the mark alone would not tell which phase was lost.
                    grid.leave(*cell, column.heading,
                               QStringLiteral("工程は8つまでしか入りません"));
                }
            }
            break;
        }
        case ColumnKind::PhaseGroup:
        case ColumnKind::Other:
            for (const Cell* cell : cells)
                grid.leave(*cell, cellText(*cell, grid.date1904()), noPlaceFor(column.heading));
            break;
        }
    }
    if (!holdsSomething)
        return std::nullopt;

    PeriodReader dates{grid, today, nullptr, {}, false};
    const auto take = [&](const std::vector<const Cell*>& cells) {
        // The first cell taken, period before start before end, is where an unreadable date is
        // reported.
        if (!cells.empty() && !dates.first)
            dates.first = cells.front();
        const QStringList lines = linesOf(grid, cells);
        dates.written << lines;
        return lines.join(u'\n');
    };
    // Stacked period cells are joined by a line break, so 「2019/04」 over 「2021/03」 is split by
    // splitPeriod's line rule. Cells in separate start and end columns then override its parts.
    PeriodText written = splitPeriod(take(period), today);
    if (!start.empty())
        written.start = take(start);
    if (!end.empty()) {
        // 「～2021/03」 or 「至 2021/03」 alone: the date after the mark.
        const PeriodText alone = splitPeriod(take(end), today);
        // A bare 「2021/03」 comes back from splitPeriod as the start, hence the fallback.
        written.end = alone.end.isEmpty() ? alone.start : alone.end;
    }
    // A project that ended in a month ran through it.
    record.startDate = dates.dateText(written.start, MonthDay::First);
    record.endDate = dates.dateText(written.end, MonthDay::Last);
    // One leftover holds all the period's text, even if one of its dates was read and kept. unread
    // implies a non-empty text, which comes from a taken cell, so first is set here.
    if (dates.unread)
        grid.leave(*dates.first, dates.written.join(u' '), QStringLiteral("日付として読めません"));

    if (!summary.isEmpty())
        record.summary = summary.takeFirst();
    record.details = joinedLines(summary);
    record.environment = environment.join(QStringLiteral("、"));
    record.language = language.join(QStringLiteral("、"));
    return ImportedRecord{record, grid.origin(rows.firstRow, table.firstColumn)};
}

} // namespace vitaro::sheetimport
