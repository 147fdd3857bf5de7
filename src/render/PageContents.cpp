/*
 * Sorts a sheet's patterned areas, edges and texts onto the pages they touch, so that each page
 * holds indices into the geometry's own lists, in ascending order. An item across a page break is
 * listed on both pages. The indices mean something only while those lists stay unchanged.
 */
#include "PageContents.h"

#include "SheetGeometry.h"

#include <algorithm>

namespace xl::render {

std::vector<PageContents> pageContents(const SheetGeometry& geometry,
                                       const std::vector<PageSlice>& pages, double slack)
{
    std::vector<PageContents> contents(pages.size());
    // Every page that [top, bottom] reaches into, with slack; the pages are ascending.
    const auto reaching = [&](double top, double bottom, auto add) {
        // First page whose bottom is not above the item's top less slack: for a top of 101 and
        // slack 2, a page ending at 100 still counts, since 100 is not below 99.
        auto page = std::lower_bound(pages.begin(), pages.end(), top - slack,
                                     [](const PageSlice& p, double y) { return p.bottom < y; });
        for (; page != pages.end() && page->top - slack <= bottom; ++page)
            add(contents[std::size_t(page - pages.begin())]);
    };
    const auto& patterned = geometry.patterned();
    for (std::size_t i = 0; i < patterned.size(); ++i) {
        const Area& a = patterned[i];
        reaching(geometry.y(a.row1), geometry.y(a.row2 + 1),
                 [i](PageContents& c) { c.patterned.push_back(std::uint32_t(i)); });
    }
    const auto& edges = geometry.edges();
    for (std::size_t i = 0; i < edges.size(); ++i)
        reaching(edges[i].y1, edges[i].y2,
                 [i](PageContents& c) { c.edges.push_back(std::uint32_t(i)); });
    const auto& texts = geometry.texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Area& box = texts[i].box;
        reaching(geometry.y(box.row1), geometry.y(box.row2 + 1),
                 [i](PageContents& c) { c.texts.push_back(std::uint32_t(i)); });
    }
    return contents;
}

} // namespace xl::render
