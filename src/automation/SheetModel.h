#pragma once

// The cells of one worksheet and everything laid over them: formats, merged areas, manual
// page breaks, column widths and print settings. Rows are kept in a vector so inserting or
// deleting rows moves row handles, never cells.

#include "automation/Engine.h"
#include "automation/FormatTable.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace xl::detail {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384; // XFD

struct StoredCell {
    QString value;             // the text, or a formula's cached result
    std::uint32_t format = 0;  // index into the sheet's format table; 0 is the standard one
    std::uint32_t formula = 0; // 1-based index into the formula texts; 0 for none
    bool written = false;      // a text (the empty one included) or a formula was written
    bool isBlank() const { return !written && format == 0; }
};

using StoredRow = std::vector<StoredCell>;

inline bool isSingleCell(const Area& a)
{
    return a.row1 == a.row2 && a.col1 == a.col2;
}

// The order merged areas are kept in: by first row, then first column.
inline bool areaBefore(const Area& a, const Area& b)
{
    return a.row1 != b.row1 ? a.row1 < b.row1 : a.col1 < b.col1;
}

class SheetModel {
public:
    // ---- cells
    const StoredCell* find(int row, int col) const; // nullptr outside the stored cells
    const std::vector<StoredRow>& rows() const { return rows_; }
    const QString& formulaText(const StoredCell& cell) const;

    void setText(const Area& area, const QString& text);
    void setFormula(int row, int col, const QString& formula, const QString& cachedResult);
    // Applies one change to the format of every cell of area.
    void updateFormat(const Area& area, const std::function<void(CellFormat&)>& change);
    const FormatTable& formats() const { return formats_; }

    int usedRows() const;
    int usedColumns() const;

    // ---- rows: count rows at row (1-based)
    void insertRows(int row, int count);
    void removeRows(int row, int count);

    // ---- merged areas
    void merge(const Area& area);
    void unmerge(const Area& area);
    const std::vector<Area>& merges() const { return merges_; }

    // ---- page breaks and columns
    void addPageBreak(int row);
    const std::vector<int>& pageBreaks() const { return breaks_; }
    // A width of 0 hides the column, as in the application.
    static constexpr double kStandardWidth = -1.0;
    void setColumnWidth(int col1, int col2, double width);
    double columnWidth(int col) const; // 0 where never set
    const std::vector<double>& columnWidths() const { return widths_; }

    PageSettings page;

private:
    StoredCell& touch(int row, int col);
    StoredCell* findMutable(int row, int col);
    int lastStoredRow() const;
    // Indexes of merged areas that share a cell with area, ascending.
    std::vector<std::size_t> overlapping(const Area& area) const;
    void eraseMerges(const std::vector<std::size_t>& indexes);
    void clearContent(StoredCell& cell);

    std::vector<StoredRow> rows_;
    FormatTable formats_;
    std::vector<QString> formulas_;
    std::vector<Area> merges_;   // sorted by (row1, col1); never overlapping
    int tallestMerge_ = 0;       // bound on row2 - row1 over merges_, for range lookups
    std::vector<int> breaks_;    // sorted, unique
    std::vector<double> widths_; // index col - 1; kStandardWidth where never set
};

} // namespace xl::detail
