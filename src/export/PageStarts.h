#pragma once

#include "SkillSheetExport.h"

#include <vector>

namespace vitaro::sheetexport {

// The rows of a laid-out sheet that a printed page may begin with, ascending: each section's
// heading, and each record's block but the first, which stays under the project heading.
std::vector<int> pageStartRows(const BuiltSheet& built);

} // namespace vitaro::sheetexport
