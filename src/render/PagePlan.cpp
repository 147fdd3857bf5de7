#include "PagePlan.h"

#include "SheetGeometry.h"

#include <algorithm>
#include <cmath>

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

// The stretches of keep that fit on a page, in twips, ascending; cuts: the places a page may
// end, ascending.
std::vector<std::pair<double, double>>
keptStretches(const SheetGeometry& g, const std::vector<KeepTogether>& keep,
              const std::vector<double>& tops, const std::vector<double>& cuts, double pageHeight)
{
    std::vector<std::pair<double, double>> out;
    const Area& p = g.printed();
    for (const KeepTogether& k : keep) {
        if (k.firstRow < p.row1 || k.lastRow > p.row2 || k.firstRow > k.lastRow)
            continue;
        const double top = g.y(k.firstRow);
        double bottom = g.y(k.lastRow + 1);
        // Down to the foot of the first line that begins in the last row: the first place
        // below its top where a page may end.
        const auto line = std::lower_bound(tops.begin(), tops.end(), g.y(k.lastRow) - kSlack);
        if (line != tops.end() && *line < bottom - kSlack) {
            const auto foot = std::upper_bound(cuts.begin(), cuts.end(), *line + kSlack);
            if (foot != cuts.end())
                bottom = std::min(bottom, *foot);
        }
        if (bottom - top <= pageHeight)
            out.emplace_back(top, bottom);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Places without those strictly inside a kept stretch (kept: ascending, not overlapping).
std::vector<double> outside(std::vector<double> places,
                            const std::vector<std::pair<double, double>>& kept)
{
    std::erase_if(places, [&](double place) {
        auto it = std::upper_bound(kept.begin(), kept.end(), std::pair(place - kSlack, 0.0));
        if (it == kept.begin())
            return false;
        --it;
        return place > it->first + kSlack && place < it->second - kSlack;
    });
    return places;
}

} // namespace

std::vector<PageSlice> planPages(const SheetGeometry& geometry, const std::vector<int>& startRows,
                                 double pageHeight, const std::vector<KeepTogether>& keep,
                                 const PlanOptions& options)
{
    const double end = geometry.height();
    std::vector<double> preferred{end};
    for (int row : startRows)
        if (row > geometry.printed().row1 && row <= geometry.printed().row2)
            preferred.push_back(geometry.y(row));
    std::sort(preferred.begin(), preferred.end());
    preferred.erase(std::unique(preferred.begin(), preferred.end()), preferred.end());
    const std::vector<double> tops = geometry.lineTops();
    std::vector<double> allCuts = geometry.lineCuts();
    const auto kept = keptStretches(geometry, keep, tops, allCuts, pageHeight);
    const std::vector<double> cuts = outside(std::move(allCuts), kept);
    std::vector<double> goodCuts; // where the next page begins with text
    for (double cut : cuts)
        if (beginsWithText(tops, cut))
            goodCuts.push_back(cut);
    std::vector<double> rowCuts; // those of goodCuts on a row's edge, when they come first
    if (options.rowEdgesFirst)
        for (double cut : goodCuts)
            if (std::abs(geometry.y(geometry.rowAt(cut)) - cut) < kSlack)
                rowCuts.push_back(cut);

    std::vector<PageSlice> pages;
    for (double top = 0.0; top < end - kSlack;) {
        const bool repeats = options.repeatHeight > 0 && top >= options.repeatFrom - kSlack;
        const double limit = top + pageHeight - (repeats ? options.repeatHeight : 0.0);
        double bottom = lowestWithin(preferred, top, limit);
        if (bottom < 0)
            bottom = lowestWithin(rowCuts, top, limit);
        if (bottom < 0)
            bottom = lowestWithin(goodCuts, top, limit);
        if (bottom < 0)
            bottom = lowestWithin(cuts, top, limit);
        if (bottom < 0) // lines side by side leave no clean cut: above the lowest line begun
            bottom = lowestWithin(tops, top, limit);
        if (bottom < 0) // one line taller than a page: it is cut where the page ends
            bottom = std::min(end, limit);
        pages.push_back({top, bottom});
        top = bottom;
    }
    if (pages.empty())
        pages.push_back({0.0, end});
    return pages;
}

} // namespace xl::render
