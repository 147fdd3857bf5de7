#include "PagePlan.h"

#include "SheetGeometry.h"

#include <algorithm>

namespace xl::render {
namespace {

constexpr double kSlack = 0.01;

// The lowest of the sorted places that lies below from and at most limit; -1 for none.
double lowestWithin(const std::vector<double>& places, double from, double limit)
{
    const auto end = std::upper_bound(places.begin(), places.end(), limit + kSlack);
    if (end == places.begin())
        return -1.0;
    const double place = *(end - 1);
    return place > from + kSlack ? place : -1.0;
}

// Whether a page beginning at place would begin with a line of text rather than with empty
// rows and their rules: a line starts within the next row and a half.
bool beginsWithText(const std::vector<double>& lineTops, double place)
{
    constexpr double kReach = 450.0; // twips
    const auto it = std::lower_bound(lineTops.begin(), lineTops.end(), place - kSlack);
    return it != lineTops.end() && *it < place + kReach;
}

} // namespace

std::vector<PageSlice> planPages(const SheetGeometry& geometry, const std::vector<int>& startRows,
                                 double pageHeight)
{
    const double end = geometry.height();
    std::vector<double> preferred{end};
    for (int row : startRows)
        if (row > geometry.printed().row1 && row <= geometry.printed().row2)
            preferred.push_back(geometry.y(row));
    std::sort(preferred.begin(), preferred.end());
    preferred.erase(std::unique(preferred.begin(), preferred.end()), preferred.end());
    const std::vector<double> cuts = geometry.lineCuts();
    const std::vector<double> tops = geometry.lineTops();
    std::vector<double> goodCuts; // where the next page begins with text
    for (double cut : cuts)
        if (beginsWithText(tops, cut))
            goodCuts.push_back(cut);

    std::vector<PageSlice> pages;
    for (double top = 0.0; top < end - kSlack;) {
        double bottom = lowestWithin(preferred, top, top + pageHeight);
        if (bottom < 0)
            bottom = lowestWithin(goodCuts, top, top + pageHeight);
        if (bottom < 0)
            bottom = lowestWithin(cuts, top, top + pageHeight);
        if (bottom < 0) // one line taller than a page: it is cut where the page ends
            bottom = std::min(end, top + pageHeight);
        pages.push_back({top, bottom});
        top = bottom;
    }
    if (pages.empty())
        pages.push_back({0.0, end});
    return pages;
}

} // namespace xl::render
