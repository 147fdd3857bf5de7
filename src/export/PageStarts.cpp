/*
 * Derives from a built sheet's headings and record blocks where pages may begin and which rows
 * stay together.
 */
#include "PageStarts.h"

#include <algorithm>

namespace vitaro::sheetexport {

std::vector<int> pageStartRows(const BuiltSheet& built)
{
    std::vector<int> rows = built.headingRows;
    const std::vector<RowSpan>& blocks = built.pageBreaks.recordBlocks();
    for (std::size_t i = 1; i < blocks.size(); ++i)
        rows.push_back(blocks[i].first);
    // std::unique drops only adjacent duplicates, so the sort must come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<std::pair<int, int>> keptTogetherRows(const BuiltSheet& built)
{
    std::vector<std::pair<int, int>> rows;
    // A block of rows 20 to 40 gives (20, 25); one ending at 23 gives (20, 23).
    for (const RowSpan& block : built.pageBreaks.recordBlocks())
        rows.emplace_back(block.first, std::min(block.first + kDetailsBelowNumber, block.last));
    return rows;
}

} // namespace vitaro::sheetexport
