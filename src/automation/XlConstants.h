#pragma once

// Checks of the object model's numeric constants (the constants themselves are public, in
// automation/Engine.h).

#include "automation/Engine.h"

namespace xl::detail {

bool isLineStyle(int style); // xlNone included
bool isWeight(int weight);
bool isPattern(int pattern); // xlNone included

// The OOXML patternType index (libxlsxwriter's order) of an Interior.Pattern; 0 for none.
int patternIndex(int pattern);

} // namespace xl::detail
