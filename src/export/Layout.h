#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vitaro::sheetexport {

// The used width of the sheet: every full-width rule, frame, merge and pattern spans it.
constexpr int kLeftColumn = 1;   // B
constexpr int kRightColumn = 30; // AE
constexpr int kRowsPerPage = 80;
// Appended to every section heading (a full-width colon).
inline const QString kHeadingColon = QStringLiteral("：");

class ExportBook;

// The layout's drawing words over the export spreadsheet's operations on its sheet.
// Positions are (row, 0-based column index); blocks are (first column, first row, last
// column, last row).
class Layout {
public:
    explicit Layout(ExportBook& book) : book_(book) {}

    ExportBook& book() const { return book_; }
    // The sheet will reach about lastRow: rows are made room for at once.
    void expectRows(qint64 lastRow);
    void write(int row, int col, const QString& text);
    // Whether a text written was longer than a cell of the workbook file holds, so that the
    // file carries only its beginning.
    bool textCut() const { return textCut_; }
    void frame(int col1, int row1, int col2, int row2);
    void merge(int col1, int row1, int col2, int row2);
    // A thick line across the used width between row and row + 1.
    void ruleUnder(int row);
    // A section heading: the caption with its colon.
    void heading(int row, const QString& caption);
    // The rows of the headings written so far, top to bottom: each begins a section.
    const std::vector<int>& headingRows() const { return headingRows_; }

private:
    ExportBook& book_;
    bool textCut_ = false;
    std::vector<int> headingRows_;
};

// The index of a memo's last line (lines::split): its line count minus one, 0 for none.
inline int lastIndex(const QStringList& lines)
{
    return lines.isEmpty() ? 0 : int(lines.size()) - 1;
}

} // namespace vitaro::sheetexport
