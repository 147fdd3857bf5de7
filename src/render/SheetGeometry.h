#pragma once

// Where everything of a worksheet's used area lies on paper: column edges, row edges with
// each row grown to fit its text, and every text laid out in lines. Lengths are in twips
// (1/20 point) at a scale of 100 %, measured once so that pagination and painting agree.

#include "TextFaces.h"
#include "automation/Engine.h"

#include <QFont>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace xl::render {

constexpr double kTwipsPerPoint = 20.0;

// One text of the sheet, laid out in the box it is shown in: a cell, a merged area, or a
// cell and the empty cells to its right that it runs over.
// Kept small, since a sheet may hold a text in each of a million rows: its edges across are
// those of its cells (SheetGeometry::left and right), but in a fitted row.
struct TextBox {
    Area box;                 // the cells the text is shown in
    // Its lines, top to bottom: lineCount of them from firstLine on (see SheetGeometry::line).
    std::uint32_t firstLine = 0;
    std::uint32_t lineCount = 0;
    float fontSize = 11.0f;   // points
    bool alignRight = false;
    bool alignCenter = false;
    bool alignTop = false;    // a merged area of several rows shows its text from the top
    bool alignMiddle = false; // centred from top to bottom
    bool bold = false;
    bool fitted = false;      // in a fitted row, whose cells have edges of their own
};

// One edge of a cell to draw: horizontal (from x1 to x2 at y) or vertical (from y1 to y2 at x).
struct EdgeLine {
    double x1, y1, x2, y2;
    double width; // twips
};

class SheetGeometry {
public:
    // Lays out the used area of sheet: every row, the columns from the first one holding a
    // text or a format to the last one, or to column textEdge when it is given (not 0).
    // A text that runs over the empty cells to its right goes no further than the last
    // printed column and wraps there. A row whose cells reach past textEdge is fitted: its
    // cells from its first text on share the width up to the edge (see fitRow).
    explicit SheetGeometry(const Worksheet& sheet, int textEdge = 0);

    const Area& printed() const { return printed_; }
    double width() const { return colEdges_.back(); }
    double height() const { return rowEdges_.back(); }
    // Left edge of a printed column and top edge of a printed row, from the printed area's
    // corner; col == last + 1 and row == last + 1 give the right and bottom edges.
    double x(int col) const { return colEdges_.at(std::size_t(col - printed_.col1)); }
    double y(int row) const { return rowEdges_.at(std::size_t(row - printed_.row1)); }
    // The first row whose bottom edge lies below y.
    int rowAt(double y) const;

    const std::vector<TextBox>& texts() const { return texts_; }
    // The edges across of a text of texts().
    double left(const TextBox& text) const;
    double right(const TextBox& text) const;
    const std::vector<Area>& patterned() const { return patterned_; }
    // The fill of patterned area i: 0xRRGGBB of a solid fill, or kDotted for a sparse
    // pattern of dots, drawn as a light tint.
    static constexpr std::uint32_t kDotted = 0xFF000000u;
    std::uint32_t patternFill(std::size_t i) const { return patternFills_[i]; }
    const std::vector<EdgeLine>& edges() const { return edges_; }
    // The faces the texts are measured and drawn in.
    const TextFaces& faces() const { return faces_; }

    // Line i of a text as it is drawn.
    QStringView line(const TextBox& text, std::size_t i) const;

    // The top of line i of a text, and the line pitch of its font size.
    double lineTop(const TextBox& text, std::size_t i) const;
    static double linePitch(double fontSize);
    static double padding();
    // The base font texts are drawn with, sized in twips (pixel size) for the given points.
    static QFont font(double fontSize);

    // Heights where a page may end without cutting a line of text in two: row edges and the
    // gaps between the lines of a text of several lines, ascending.
    std::vector<double> lineCuts() const;
    // The tops of all lines of text, ascending.
    std::vector<double> lineTops() const;

private:
    void noteCharacters(const Worksheet& sheet);
    void measureColumns(const Worksheet& sheet);
    void collectCells(const Worksheet& sheet);
    // The texts and the inner edges of a row whose cells reach past the last printed column.
    void fitRow(const Worksheet& sheet, int row);
    void growRows();
    void collectEdges(const Worksheet& sheet);
    // The merged area holding a printed cell, 1-based; 0 for none or outside.
    int mergeIndex(int row, int col) const;
    void indexMerges(const std::vector<Area>& merges);
    static TextBox boxFor(const Area& box, double fontSize);
    // The edges of a fitted text, by its index in texts_.
    const std::pair<double, double>& fittedEdges(const TextBox& text) const;
    // Keeps lines as the text's lines.
    void setLines(TextBox& text, const std::vector<QString>& lines);

    Area printed_;
    int lastUsedCol_ = 0; // the last column holding a text or a format, past the edge too
    std::vector<double> colEdges_;
    std::vector<double> rowEdges_;
    std::map<int, double> heightsSet_; // the sheet's own row heights, while rows are grown
    TextFaces faces_;
    std::vector<TextBox> texts_;
    // The lines of all texts, one after another: line k is lineText_ from lineStart_[k] up to
    // lineStart_[k + 1]. One string for them all, not one for each line.
    QString lineText_;
    std::vector<std::uint32_t> lineStart_{0};
    std::vector<Area> patterned_; // runs of patterned cells within one row, of one fill
    std::vector<std::uint32_t> patternFills_;
    std::vector<EdgeLine> edges_;
    // The merged areas row by row: the spans of printed row r are mergeSpans_[k] for k from
    // mergeRowStart_[r - row1] up to mergeRowStart_[r - row1 + 1], ascending across.
    struct MergeSpan {
        int col1 = 0, col2 = 0;
        int index = 0; // 1-based
    };
    std::vector<std::uint32_t> mergeRowStart_;
    std::vector<MergeSpan> mergeSpans_;
    std::vector<int> fittedRows_; // ascending
    // A fitted row: where its cells begin, and the lines between them (x and width).
    struct FittedRow {
        int row = 0;
        int origin = 0;
        std::vector<std::pair<double, double>> lines;
    };
    std::vector<FittedRow> fitted_;
    // The edges across of the texts of fitted rows, by index in texts_, ascending.
    std::vector<std::pair<std::uint32_t, std::pair<double, double>>> fittedTexts_;
};

} // namespace xl::render
