#pragma once

#include <vector>

namespace vitaro::sheetexport {

class Layout;

// Where the project section wants separator rules and page breaks, worked out while its
// records are written and drawn by the finishing pass. Unlike fixed-size lists, any number
// of record boundaries and pages fits.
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

private:
    std::vector<int> pageBreakRows_; // running rows after which a page break is set
    std::vector<int> separatorRows_; // rows under which a separator rule is drawn
    int pages_ = 0;
};

// The finishing pass: the separator rules, then a page break above row v + 2 for each
// page-break row v, then the inner line of each such row.
void finishPageBreaks(Layout& layout, const PageBreakPlan& plan);

} // namespace vitaro::sheetexport
