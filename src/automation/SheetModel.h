#pragma once

// The cells of one worksheet and everything laid over them: formats, merged areas, manual
// page breaks, column widths and print settings. Rows are kept in a vector so inserting or
// deleting rows moves row handles, never cells. A row keeps only its written cells, each a
// few numbers whose text lies in one character store shared by the whole sheet, and one
// index for the formats of all its cells (RowFormats). A sheet of many framed blocks of
// short texts thus costs little more than the texts themselves.

#include "automation/Engine.h"
#include "automation/FormatTable.h"
#include "automation/RowFormats.h"
#include "automation/RowLines.h"
#include "automation/StoredRow.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <map>
#include <vector>

namespace xl::detail {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384; // XFD

// One cell as seen from outside, put together from its row: its text (or a formula's cached
// result) as a stretch of the sheet's character store, its formula and its format.
struct StoredCell {
    std::uint32_t textStart = 0;
    std::uint32_t textLength = 0;
    std::uint32_t format = 0;  // index into the sheet's format table; 0 is the standard one
    std::uint32_t formula = 0; // 1-based index into the formula texts; 0 for none
    bool written = false;      // a text (the empty one included) or a formula was written
    bool isBlank() const { return !written && format == 0; }
};


inline bool isSingleCell(const Area& a)
{
    return a.row1 == a.row2 && a.col1 == a.col2;
}

// The order merged areas are kept in: by first row, then first column.
inline bool areaBefore(const Area& a, const Area& b)
{
    return a.row1 != b.row1 ? a.row1 < b.row1 : a.col1 < b.col1;
}

// The bytes the sheets of the process hold in cells, rows and texts: now, and the most held
// at any one time since the last resetPeak(). Kept as the sheets change, for checks that an
// input cannot make the engine hold more than a bound.
struct HeldMemory {
    static std::size_t now();
    static std::size_t peak();
    static void resetPeak();
};

// One sheet's share of HeldMemory, given back when the sheet goes.
class HeldShare {
public:
    HeldShare() = default;
    HeldShare(const HeldShare& other);
    HeldShare& operator=(const HeldShare& other);
    ~HeldShare();
    void set(std::size_t bytes);

private:
    std::size_t bytes_ = 0;
};

class SheetModel {
public:
    // ---- cells
    // The cell at row, col (1-based); a blank one where nothing is stored.
    StoredCell cell(int row, int col) const;
    // Rows up to the last one anything was stored in (formats included), maybe more.
    int storedRows() const { return int(rows_.size()); }
    // Calls visit(col, const StoredCell&) for every cell of row that is not blank, by column.
    template <typename Visit>
    void forEachCell(int row, Visit&& visit) const;
    const QString& formulaText(const StoredCell& cell) const;
    // The cell's text; valid until the next change of the sheet.
    QStringView text(const StoredCell& cell) const;
    QString value(const StoredCell& cell) const { return text(cell).toString(); }

    void setText(const Area& area, const QString& text);
    void setFormula(int row, int col, const QString& formula, const QString& cachedResult);
    // Applies one change to the format of every cell of area.
    void updateFormat(const Area& area, const std::function<void(CellFormat&)>& change);
    const FormatTable& formats() const { return formats_; }

    int usedRows() const;
    int usedColumns() const;

    // A rectangle from A1 that counts as used although none of its cells need storing: the
    // empty fields of a text file, which a text written back keeps.
    void extendUsed(int rows, int columns);
    // Room for this many more characters of text, written in one go.
    void reserveText(qsizetype characters);
    // Room for this many rows in all, when a writer knows it beforehand.
    void reserveRows(int rows);

    // The lines a text file was last written with (RowLines): taken by the writer while it
    // writes, and given back with the lines it made.
    RowLines takeLines() { return std::exchange(lines_, RowLines{}); }
    void keepLines(RowLines lines);

    // The bytes this sheet holds in cells, rows, texts and kept lines (its share of HeldMemory).
    std::size_t heldBytes() const;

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
    // Heights of rows set by hand, in points; the others have the standard height.
    void setRowHeight(int row1, int row2, double points);
    double rowHeight(int row) const; // 0 where never set
    const std::map<int, double>& rowHeights() const { return heights_; }

    PageSettings page;

private:
    StoredRow& touchRow(int row);
    // The written cell at col of r, added when missing.
    WrittenCell& touchCell(StoredRow& r, int col);
    const WrittenCell* findWritten(int row, int col) const;
    void eraseWritten(StoredRow& r, int col1, int col2);
    int lastStoredRow() const;
    // Indexes of merged areas that share a cell with area, ascending.
    std::vector<std::size_t> overlapping(const Area& area) const;
    void eraseMerges(const std::vector<std::size_t>& indexes);
    // Appends text to the character store; the stretch that holds it.
    std::pair<std::uint32_t, std::uint32_t> storeText(QStringView text);
    // Brings the sheet's share of HeldMemory up to date; recount after rows move.
    void account();
    void recountCells();

    std::vector<StoredRow> rows_;
    QString characters_; // the texts of the cells, end to end; rewriting a cell leaves its old text
    int usedRowsAtLeast_ = 0;
    int usedColumnsAtLeast_ = 0;
    std::size_t cellCapacity_ = 0; // written cells allocated over all rows
    HeldShare held_;
    FormatTable formats_;
    RowFormats rowFormats_;
    std::vector<QString> formulas_;
    std::vector<Area> merges_;   // sorted by (row1, col1); never overlapping
    int tallestMerge_ = 0;       // bound on row2 - row1 over merges_, for range lookups
    std::vector<int> breaks_;    // sorted, unique
    std::vector<double> widths_; // index col - 1; kStandardWidth where never set
    std::map<int, double> heights_; // by row
    RowLines lines_;
};

template <typename Visit>
void SheetModel::forEachCell(int row, Visit&& visit) const
{
    if (row < 1 || row > int(rows_.size()))
        return;
    const StoredRow& r = rows_[std::size_t(row - 1)];
    const FormatPattern& formats = rowFormats_.at(r.formats);
    const int formatted = int(formats.size());
    const std::span<const WrittenCell> cells = r.cells();
    auto written = cells.begin();
    constexpr int kNone = kMaxColumns + 1;
    for (int c = 1;;) {
        while (c <= formatted && formats[std::size_t(c - 1)] == 0)
            ++c;
        const int nextFormatted = c <= formatted ? c : kNone;
        const int nextWritten = written != cells.end() ? written->col : kNone;
        const int col = std::min(nextFormatted, nextWritten);
        if (col == kNone)
            break;
        StoredCell cell;
        cell.format = col <= formatted ? formats[std::size_t(col - 1)] : 0;
        if (nextWritten == col) {
            cell.textStart = written->textStart;
            cell.textLength = written->textLength;
            cell.formula = written->formula;
            cell.written = true;
            ++written;
        }
        visit(col, std::as_const(cell));
        c = col + 1;
    }
}

} // namespace xl::detail
