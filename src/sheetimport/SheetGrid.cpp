/*
 * Indexes a worksheet's non-blank cells by row and answers questions about positions and merged
 * areas for the table search and the record reader. It keeps a reference to the worksheet and
 * pointers into its cells, so the worksheet must outlive the grid and its cells must not be moved
 * meanwhile. Leftovers are collected in the order of the calls, not of the sheet.
 */
#include "SheetGrid.h"

namespace vitaro::sheetimport {
namespace {

// A number is a value even when it is 0; only a text can be blank.
bool holdsValue(const workbook::Cell& cell)
{
    return cell.kind != workbook::ValueKind::Text || !cell.text.trimmed().isEmpty();
}

} // namespace

SheetGrid::SheetGrid(const workbook::Worksheet& sheet, bool date1904)
    : sheet_(sheet), date1904_(date1904)
{
    for (const workbook::Cell& cell : sheet.cells)
        if (holdsValue(cell))
            rows_[cell.row].push_back(&cell);
}

const workbook::Cell* SheetGrid::valueAt(int row, int column) const
{
    const workbook::Cell* cell = sheet_.find(row, column);
    return cell && holdsValue(*cell) ? cell : nullptr;
}

workbook::Area SheetGrid::areaAt(int row, int column) const
{
    for (const workbook::Area& area : sheet_.merges)
        if (area.contains(row, column))
            return area;
    workbook::Area single;
    single.firstRow = single.lastRow = row;
    single.firstColumn = single.lastColumn = column;
    return single;
}

// For an area over rows 3 to 4, asking at row 4 gives the cell in row 3.
const workbook::Cell* SheetGrid::shownAt(int row, int column) const
{
    const workbook::Area area = areaAt(row, column);
    return valueAt(area.firstRow, area.firstColumn);
}

QString SheetGrid::origin(int row, int column) const
{
    return sheet_.name + u'!' + workbook::cellName(row, column);
}

const std::vector<const workbook::Cell*>& SheetGrid::row(int row) const
{
    // A shared empty list lets a row without values be returned by reference too.
    static const std::vector<const workbook::Cell*> none;
    const auto it = rows_.find(row);
    return it == rows_.end() ? none : it->second;
}

std::vector<int> SheetGrid::rows() const
{
    std::vector<int> out;
    out.reserve(rows_.size());
    for (const auto& [row, cells] : rows_)
        out.push_back(row);
    return out;
}

int SheetGrid::lastRow() const
{
    return rows_.empty() ? 0 : rows_.rbegin()->first;
}

bool SheetGrid::mergedIn(int row, int first, int last) const
{
    // An overlap of a single column is enough, and the area may begin or end outside first..last.
    for (const workbook::Area& area : sheet_.merges)
        if (row >= area.firstRow && row <= area.lastRow && area.firstColumn <= last &&
            area.lastColumn >= first)
            return true;
    return false;
}

void SheetGrid::leave(const workbook::Cell& cell, const QString& text, const QString& why)
{
    // Marked read as well, so a cell left over is not also counted as unread.
    markRead(cell);
    leftovers_.push_back({cell.row, cell.column, {origin(cell), text, why}});
}

} // namespace vitaro::sheetimport
