#pragma once

#include "SkillSheetExport.h"

#include <utility>
#include <vector>

namespace vitaro::sheetexport {

// The rows of a laid-out sheet that a printed page may begin with, ascending: each section's
// heading, and each record's block but the first, which stays under the project heading.
std::vector<int> pageStartRows(const BuiltSheet& built);

// The rows of each record that a printed page keeps together, as (first, last): from its
// number line to the first row of its details, whose first line stays with them.
std::vector<std::pair<int, int>> keptTogetherRows(const BuiltSheet& built);

} // namespace vitaro::sheetexport
