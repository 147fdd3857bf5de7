#pragma once

#include <vector>

namespace xl::render {

class SheetGeometry;

// The stretch of the sheet that one page shows, from top to bottom (twips at 100 %).
struct PageSlice {
    double top = 0.0;
    double bottom = 0.0;
};

// Rows a page does not cut apart: from firstRow down to the first line of text that begins
// in lastRow (a record's number line, dates, fields and roles, with its first detail line).
struct KeepTogether {
    int firstRow = 0;
    int lastRow = 0;
};

// Cuts the sheet into pages of at most pageHeight. A page ends above one of startRows (the
// rows a page may begin with) or at the sheet's end, holding as much as fits. Where the
// stretch up to the next such row is taller than a page, the page ends at the lowest place
// that cuts no line of text in two and no stretch of keep shorter than a page, preferring
// places where the next page begins with text rather than with empty rows and their rules.
// Where no such place is left, the page ends above the lowest line of text it would cut. No
// page is empty.
// How a sheet is cut besides its start rows.
struct PlanOptions {
    // Rows printed again at the top of every later page (a table's column headings): a page
    // that begins at repeatFrom or below holds repeatHeight less of the sheet's own rows.
    double repeatFrom = 0.0;
    double repeatHeight = 0.0;
    // Where a stretch must be cut, a row's edge comes before a gap between two lines of a
    // row, so that a spreadsheet, which breaks pages between rows only, can break there too.
    bool rowEdgesFirst = false;
};

std::vector<PageSlice> planPages(const SheetGeometry& geometry, const std::vector<int>& startRows,
                                 double pageHeight, const std::vector<KeepTogether>& keep = {},
                                 const PlanOptions& options = {});

} // namespace xl::render
