#pragma once

#include "ImportedSheet.h"
#include "workbook/WorkbookCells.h"

#include <QSet>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace vitaro::sheetimport {

// One worksheet as the labelled import walks it: cells by position, the merged area each
// belongs to, the names of cells for the review window, and which cells have been read, so
// that whatever is left can be listed rather than dropped.
class SheetGrid {
public:
    SheetGrid(const workbook::Worksheet& sheet, bool date1904);

    const workbook::Worksheet& sheet() const { return sheet_; }
    bool date1904() const { return date1904_; }

    // The cell at (row, column) when it holds something other than blanks, or nullptr.
    const workbook::Cell* valueAt(int row, int column) const;
    // The merged area the cell at (row, column) lies in, or the cell alone.
    workbook::Area areaAt(int row, int column) const;
    // The cell whose value shows at (row, column): the first cell of its merged area.
    const workbook::Cell* shownAt(int row, int column) const;

    // "Sheet1!F3".
    QString origin(int row, int column) const;
    QString origin(const workbook::Cell& cell) const { return origin(cell.row, cell.column); }

    void markRead(const workbook::Cell& cell) { read_.insert({cell.row, cell.column}); }
    bool isRead(const workbook::Cell& cell) const
    {
        return read_.contains({cell.row, cell.column});
    }

    // The cells of a row that hold something, left to right.
    const std::vector<const workbook::Cell*>& row(int row) const;
    // The rows that hold something, top to bottom.
    std::vector<int> rows() const;
    int lastRow() const;
    // Whether some merged area covers a cell of row within columns first..last.
    bool mergedIn(int row, int first, int last) const;

    // A leftover at a cell, kept with its place so the list can follow the sheet's order.
    struct Placed {
        int row = 0;
        int column = 0;
        Leftover leftover;
    };
    void leave(const workbook::Cell& cell, const QString& text, const QString& why);
    const std::vector<Placed>& leftovers() const { return leftovers_; }

private:
    const workbook::Worksheet& sheet_;
    bool date1904_;
    std::map<int, std::vector<const workbook::Cell*>> rows_;
    QSet<std::pair<int, int>> read_;
    std::vector<Placed> leftovers_;
};

} // namespace vitaro::sheetimport
