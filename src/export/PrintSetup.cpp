#include "Layout.h"
#include "SkillSheetExport.h"
#include "ExportBook.h"

#include <algorithm>
#include <cmath>

namespace vitaro::sheetexport {
namespace {

constexpr int xlPaperA4 = 9;
constexpr int xlPortrait = 1;

// Sizes in points as a spreadsheet application prints the layout: rows of the standard
// height (the workbook sets none), the title row grown to its 20-point text, columns of two
// characters (19 pixels), on A4 inside the workbook's default margins (0.7 inch at the
// sides, 0.75 inch above and below).
constexpr double kRowHeight = 15.0;
constexpr double kTitleRowHeight = 27.0;
constexpr double kColumnWidth = 14.25;
constexpr double kPrintableWidth = 595.28 - 2 * 50.4;
constexpr double kPrintableHeight = 841.89 - 2 * 54.0;
constexpr int kMinScale = 10;
constexpr int kMaxScale = 100;

double rowsHeight(int first, int last)
{
    return (last - first + 1) * kRowHeight + (first == 1 ? kTitleRowHeight - kRowHeight : 0.0);
}

// The height of the tallest page between the manual breaks: a break set for running row v
// ends a page under row v + 1.
double tallestPage(const PageBreakPlan& plan, int lastRow)
{
    double tallest = 0.0;
    int first = 1;
    for (int v : plan.pageBreakRows()) {
        tallest = std::max(tallest, rowsHeight(first, v + 1));
        first = v + 2;
    }
    return std::max(tallest, rowsHeight(first, std::max(first, lastRow)));
}

} // namespace

int printScale(const PageBreakPlan& plan, int lastRow)
{
    const double width = (kRightColumn + 1) * kColumnWidth;
    const double fit = std::min(kPrintableHeight / tallestPage(plan, lastRow),
                                kPrintableWidth / width);
    return std::clamp(int(std::floor(fit * 100.0)), kMinScale, kMaxScale);
}

void setUpPrinting(ExportBook& book, const PageBreakPlan& plan, int lastRow)
{
    xl::PageSetup setup = book.setWorkSheet->pageSetup();
    setup.setPaperSize(xlPaperA4);
    setup.setOrientation(xlPortrait);
    setup.setZoom(printScale(plan, lastRow));
    setup.setCenterHorizontally(true);
    setup.setCenterFooter(QStringLiteral("&P / &N"));
}

} // namespace vitaro::sheetexport
