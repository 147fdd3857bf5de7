#pragma once

// The submitted sheet's drawing words: a grid of narrow columns, as agencies' sheets are
// made, on which every text sits in a box of whole cells (merged when it spans several),
// in one of a few styles.

#include "automation/Engine.h"

#include <QString>

namespace vitaro::submission {

// 34 columns of two characters each. A spreadsheet turns characters into width with the
// digits of its standard font: 7 pixels for the renderer's, 8 for a Japanese face's in a
// spreadsheet (about 19 and 21 pixels a column). The page fits the table to the width of A4
// inside margins of 15 mm, at about 105 % in the PDF and 95 % in a spreadsheet.
constexpr int kGridColumns = 34;
constexpr double kUnitWidth = 2.0;
constexpr double kMarginPoints = 15.0 * 72.0 / 25.4;

enum class Style {
    Title,      // the sheet's title: large, bold, centred
    AsOf,       // the date line on the right
    Heading,    // a section's heading: bold on a shaded ground
    Label,      // a field's name on a shaded ground, centred
    Value,      // a field's text, wrapped inside its box, from the top
    Strong,     // a text in bold, from the top (a project's summary)
    Centred,    // a short text centred in its box (No., role marks)
    Field,      // a header field's text, wrapped, in the middle of its row
    FieldCentred, // a short header field centred in its box
    Vertical,   // a role label: one character a line in a narrow box
};

// A box of cells: rows and columns 1-based, both ends included.
struct Box {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
};

class Grid {
public:
    explicit Grid(xl::SheetRef sheet);

    // Writes text into box in style (merging the box when it spans several cells), every
    // character as given. Notes whether a text was longer than a cell of the file holds.
    void put(const Box& box, const QString& text, Style style);
    // A box with no text but the style's ground and format (a shaded or empty cell).
    void fill(const Box& box, Style style);
    // Thin lines around every cell of box's outline and between its cells where asked.
    void frame(const Box& box, bool heavy = false);
    // Only the left and right edges of box (a text line inside a framed block).
    void sides(const Box& box);
    // A line along the top or the bottom edge of box.
    void top(const Box& box, bool heavy = false);
    void bottom(const Box& box, bool heavy = false);

    // Row at least points tall (it grows with its text all the same).
    void rowHeight(int row, double points);

    bool textCut() const { return textCut_; }
    xl::Worksheet& sheet() const { return *sheet_; }

private:
    xl::Range range(const Box& box) const;
    void edge(const Box& box, int index, bool heavy);

    xl::SheetRef sheet_;
    bool textCut_ = false;
};

} // namespace vitaro::submission
