#pragma once

#include "PagePlan.h"

#include <cstdint>
#include <vector>

namespace xl::render {

class SheetGeometry;

// What each page may draw: the indexes, ascending, of the patterned areas, edges and texts
// of a sheet's geometry that reach into the page's slice (with slack for lines on its edge).
// Found once for all pages, so painting a page costs what the page holds, not the sheet.
struct PageContents {
    std::vector<std::uint32_t> patterned;
    std::vector<std::uint32_t> edges;
    std::vector<std::uint32_t> texts;
};

std::vector<PageContents> pageContents(const SheetGeometry& geometry,
                                       const std::vector<PageSlice>& pages, double slack);

} // namespace xl::render
