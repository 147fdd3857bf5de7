#pragma once

#include <vector>

namespace vitaro::sheetexport {

class Layout;

// A record's details begin this many rows below its number line (the first row of its block):
// the period, summary, environment and language rows, then the role row, come between.
constexpr int kDetailsBelowNumber = 5;

// Rows first to last of one block of the sheet, both included.
struct RowSpan {
    int first = 0;
    int last = 0;
};

// Where the project section wants separator rules and page breaks, worked out while its
// records are written and drawn by the finishing pass, and the rows each record's block
// takes. Unlike fixed-size lists, any number of record boundaries and pages fits.
class PageBreakPlan {
public:
    // At the project heading, with the running row b: a heading past the first page takes
    // the first break.
    void afterHeading(int b);
    // At a record boundary, with the new running row b: a break when b has passed another
    // page, else a separator rule under row b + 1.
    void afterRecord(int b);

    const std::vector<int>& pageBreakRows() const { return pageBreakRows_; }
    const std::vector<int>& separatorRows() const { return separatorRows_; }
    int pages() const { return pages_; }
    // The block of each record written, in record order: from its number line to the last
    // row of its details.
    const std::vector<RowSpan>& recordBlocks() const { return recordBlocks_; }

private:
    std::vector<int> pageBreakRows_; // running rows after which a page break is set
    std::vector<int> separatorRows_; // rows under which a separator rule is drawn
    int pages_ = 0;
    int running_ = 0; // the running row after the heading or the last record
    std::vector<RowSpan> recordBlocks_;
};

// The finishing pass: the separator rules, then a page break above row v + 2 for each
// page-break row v, then the inner line of each such row.
void finishPageBreaks(Layout& layout, const PageBreakPlan& plan);

} // namespace vitaro::sheetexport
