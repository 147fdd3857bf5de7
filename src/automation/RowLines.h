#pragma once

// The line of a text file each row of a sheet was last written as, so that writing the sheet
// again encodes only the rows that changed since. A row's line goes when a cell of the row is
// written; lines move with their rows when rows are inserted or deleted. The lines hold for
// one number of columns, since the separators at the end of a line depend on it: another
// number forgets them all.

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace xl::detail {

class RowLines {
public:
    // The kept line of row (1-based) for a sheet of this many columns; null when there is none.
    const QByteArray* find(int row, int columns) const;
    void keep(int row, int columns, QByteArray line);

    // Rows row1 to row2 changed.
    void forget(int row1, int row2);
    void insertRows(int row, int count);
    void removeRows(int row, int count);

    // The bytes the lines hold.
    std::size_t heldBytes() const { return bytes_; }

private:
    std::vector<QByteArray> lines_; // by row - 1; a null one is not kept
    int columns_ = -1;
    std::size_t bytes_ = 0;
};

} // namespace xl::detail
