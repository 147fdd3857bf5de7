/*
 * Finds project tables in a grid by their headings and divides the rows beneath into records.
 * findProjectTables takes a row with enough known headings, widens it to its merged areas and
 * sub-heading rows, names the columns, finds the last row, and then looks for record starts in one
 * anchor column. The order matters: columns come from the heading bounds, and record starts need
 * both the columns and the last row. Only heading cells are marked read here; readRecord marks
 * those of the records.
 */
#include "ProjectTables.h"

#include "HeaderLabels.h"
#include "ImportDates.h"
#include "LabelText.h"
#include "RoleMarks.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vitaro::sheetimport {
namespace {

using workbook::Cell;

// Headings run over a few rows at most: a row of headings and one or two of sub-headings.
constexpr int kMostHeadingRows = 3;

std::optional<ColumnKind> kindOf(const Cell& cell)
{
    if (cell.kind != workbook::ValueKind::Text)
        return std::nullopt;
    return columnKind(normalisedLabel(cell.text));
}

// Two headings or more, a period or a summary among them.
bool isHeadingRow(const SheetGrid& grid, int row)
{
    int headings = 0;
    bool anchor = false;
    for (const Cell* cell : grid.row(row)) {
        if (const std::optional<ColumnKind> kind = kindOf(*cell)) {
            ++headings;
            anchor = anchor || kind == ColumnKind::Period || kind == ColumnKind::Start ||
                     kind == ColumnKind::Summary;
        }
    }
    return headings >= 2 && anchor;
}

// A row of sub-headings: some heading and nothing a record holds (a date, a mark).
bool continuesHeading(const SheetGrid& grid, int row, const QDate& today)
{
    // An unknown text neither counts nor stops the row, so 「UI設計」 beside 「製造」 is accepted; an
    // empty row is refused.
    bool heading = false;
    for (const Cell* cell : grid.row(row)) {
        if (kindOf(*cell))
            heading = true;
        else if (isRoleMark(*cell) || cellDate(*cell, grid.date1904(), today))
            return false;
    }
    return heading;
}

bool isHeaderLabel(const Cell& cell)
{
    if (cell.kind != workbook::ValueKind::Text)
        return false;
    const QString label = normalisedLabel(cell.text);
    return headerItem(label) || isTitle(label);
}

std::vector<const Cell*> cellsIn(const SheetGrid& grid, int row, int first, int last)
{
    std::vector<const Cell*> out;
    for (const Cell* cell : grid.row(row))
        if (cell->column >= first && cell->column <= last)
            out.push_back(cell);
    return out;
}

// The cell of the heading that stands over column: the lowest one, so OS under 環境 and 要件定義
// under 担当工程 name their own columns.
const Cell* headingOver(const SheetGrid& grid, const ProjectTable& table, int column)
{
    for (int row = table.lastHeadingRow; row >= table.headingRow; --row) {
        const workbook::Area area = grid.areaAt(row, column);
        // An area that begins above the table is not part of its heading, so its value must not
        // name a column.
        if (area.firstRow < table.headingRow)
            continue;
        if (const Cell* cell = grid.valueAt(area.firstRow, area.firstColumn))
            return cell;
    }
    return nullptr;
}

// Looks strictly above the heading's own row, so a group heading is not under itself. shownAt lets
// a merged 担当工程 reach all the columns it spans.
bool underPhaseGroup(const SheetGrid& grid, const ProjectTable& table, int column, int row)
{
    for (int above = table.headingRow; above < row; ++above)
        if (const Cell* cell = grid.shownAt(above, column))
            if (kindOf(*cell) == ColumnKind::PhaseGroup)
                return true;
    return false;
}

std::vector<TableColumn> columnsOf(const SheetGrid& grid, const ProjectTable& table)
{
    std::vector<TableColumn> columns;
    const Cell* previous = nullptr;
    for (int column = table.firstColumn; column <= table.lastColumn; ++column) {
        const Cell* heading = headingOver(grid, table, column);
        // headingOver returns the same cell for each column of a merged heading, so comparing
        // pointers is enough to widen the entry. With 期間 merged over columns 2 to 4 and no
        // sub-headings, one entry spans 2..4.
        if (heading && heading == previous) {
            columns.back().lastColumn = column;
            continue;
        }
        previous = heading;
        // A column without a heading ends the span and gets no entry, so readRecord does not visit
        // its cells.
        if (!heading)
            continue;
        ColumnKind kind = kindOf(*heading).value_or(ColumnKind::Other);
        // A phase the list does not know (「UI設計」) is still one under 担当工程.
        if (kind == ColumnKind::Other && underPhaseGroup(grid, table, column, heading->row))
            kind = ColumnKind::Phase;
        TableColumn added;
        added.kind = kind;
        added.heading = normalisedLabel(heading->text);
        added.firstColumn = added.lastColumn = column;
        columns.push_back(added);
    }
    return columns;
}

// The order of kinds is the preference: an earlier kind wins even if its column stands further
// right.
const TableColumn* columnOfKind(const ProjectTable& table, std::initializer_list<ColumnKind> kinds)
{
    for (const ColumnKind kind : kinds)
        for (const TableColumn& column : table.columns)
            if (column.kind == kind)
                return &column;
    return nullptr;
}

int tableEnd(const SheetGrid& grid, const ProjectTable& table)
{
    int end = table.lastHeadingRow;
    for (int row = end + 1; row <= grid.lastRow(); ++row) {
        const std::vector<const Cell*> cells =
            cellsIn(grid, row, table.firstColumn, table.lastColumn);
        if (isHeadingRow(grid, row) || (!cells.empty() && isHeaderLabel(*cells.front())))
            break;
        // Values of a vertically merged record sit in its top row, so a lower row can be empty and
        // still belong to the table; an empty row without a merge ends it.
        if (cells.empty() && !grid.mergedIn(row, table.firstColumn, table.lastColumn))
            break;
        end = row;
    }
    return end;
}

// The second row of a period written over two rows (「2019/04」 then 「～2021/03」) is no
// record's first row.
bool endsPeriod(const SheetGrid& grid, const ProjectTable& table, const Cell& cell,
                const Cell* above, const QDate& today)
{
    const QString text = normalisedLabel(cell.text);
    for (const QStringView mark : {u"~", u"〜", u"至", u"-"})
        if (text.startsWith(mark))
            return true;
    if (!above || above->row != cell.row - 1 || !cellDate(*above, grid.date1904(), today))
        return false;
    const TableColumn* summary = columnOfKind(table, {ColumnKind::Summary});
    // 「2021/03」 right under 「2019/04」 with no summary beside it ends that period; with a summary
    // on its row it starts a new record.
    return !summary || cellsIn(grid, cell.row, summary->firstColumn, summary->lastColumn).empty();
}

std::vector<int> recordStarts(const SheetGrid& grid, const ProjectTable& table, const QDate& today)
{
    const TableColumn* anchor = columnOfKind(
        table, {ColumnKind::Number, ColumnKind::Period, ColumnKind::Start, ColumnKind::Summary});
    std::vector<int> starts;
    if (!anchor)
        return starts;
    const Cell* above = nullptr;
    for (int row = table.lastHeadingRow + 1; row <= table.lastRow; ++row) {
        const std::vector<const Cell*> cells =
            cellsIn(grid, row, anchor->firstColumn, anchor->lastColumn);
        if (cells.empty())
            continue;
        // Only a period is checked for running over two rows; for the other anchors each row with
        // a value starts a record.
        if (anchor->kind != ColumnKind::Period ||
            !endsPeriod(grid, table, *cells.front(), above, today))
            starts.push_back(row);
        above = cells.front();
    }
    return starts;
}

// The rows a record takes: the step between record starts seen most often.
int strideOf(const std::vector<int>& starts)
{
    std::map<int, int> seen;
    for (std::size_t i = 1; i < starts.size(); ++i)
        ++seen[starts[i] - starts[i - 1]];
    int stride = 0;
    int most = 0;
    // Starts 5, 7, 9, 12 give step 2 twice and 3 once, so the result is 2. The map runs upwards
    // and the test is strict, so a tie goes to the smaller step; fewer than two starts give 0.
    for (const auto& [step, times] : seen)
        if (times > most) {
            stride = step;
            most = times;
        }
    return stride;
}

} // namespace

std::vector<ProjectTable> findProjectTables(SheetGrid& grid, const QDate& today)
{
    std::vector<ProjectTable> tables;
    for (const int row : grid.rows()) {
        // Rows a table has already taken are skipped, or its sub-headings could open a second
        // table.
        if ((!tables.empty() && row <= tables.back().lastRow) || !isHeadingRow(grid, row))
            continue;
        ProjectTable table;
        table.headingRow = table.lastHeadingRow = row;
        table.firstColumn = grid.row(row).front()->column;
        table.lastColumn = 0;
        for (const Cell* cell : grid.row(row)) {
            const workbook::Area area = grid.areaAt(cell->row, cell->column);
            table.lastHeadingRow = std::max(table.lastHeadingRow, area.lastRow);
            table.lastColumn = std::max(table.lastColumn, area.lastColumn);
        }
        // With headings in row 4, sub-headings are taken up to row 6 at most. A merged heading may
        // already reach that far, and then this loop adds nothing.
        while (table.lastHeadingRow < row + kMostHeadingRows - 1 &&
               continuesHeading(grid, table.lastHeadingRow + 1, today))
            ++table.lastHeadingRow;
        for (int r = table.headingRow; r <= table.lastHeadingRow; ++r)
            for (const Cell* cell : cellsIn(grid, r, table.firstColumn, table.lastColumn))
                grid.markRead(*cell);
        table.columns = columnsOf(grid, table);
        table.lastRow = tableEnd(grid, table);

        const std::vector<int> starts = recordStarts(grid, table, today);
        const int stride = strideOf(starts);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // A record runs up to the next start. The last one has none and takes the usual step:
            // starts 5, 7, 9 give 9..10, cut at the table's end. With a single start the step is 0
            // and the record takes the rest of the table.
            const int next = i + 1 < starts.size() ? starts[i + 1] - 1
                             : stride > 0          ? starts[i] + stride - 1
                                                   : table.lastRow;
            table.records.push_back({starts[i], std::min(next, table.lastRow)});
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace vitaro::sheetimport
