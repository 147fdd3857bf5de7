#include "PageBreaks.h"

#include "Layout.h"
#include "ExportBook.h"

namespace vitaro::sheetexport {

void PageBreakPlan::afterHeading(int b)
{
    running_ = b;
    if (b / kRowsPerPage > 0) {
        pageBreakRows_.push_back(b);
        pages_ = 1;
    }
}

void PageBreakPlan::afterRecord(int b)
{
    // A block starts two rows below the running row before it and ends one row below the
    // running row after it.
    recordBlocks_.push_back({running_ + 2, b + 1});
    running_ = b;
    if (b / kRowsPerPage > pages_) {
        pageBreakRows_.push_back(b);
        ++pages_;
    } else {
        separatorRows_.push_back(b + 1);
    }
}

void finishPageBreaks(Layout& layout, const PageBreakPlan& plan)
{
    for (int v : plan.separatorRows())
        layout.ruleUnder(v);
    ExportBook& book = layout.book();
    for (int v : plan.pageBreakRows())
        book.setPrint(kLeftColumn, kRightColumn, v + 1, v + 1);
    for (int v : plan.pageBreakRows())
        book.setline2(kLeftColumn, kRightColumn, v + 1, v + 1);
}

} // namespace vitaro::sheetexport
