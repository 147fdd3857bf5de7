#pragma once

#include "sheet/Sheet.h"
#include "formats/SheetDocument.h"

#include <cstddef>

namespace vitaro {

// A cheap fingerprint of everything a document keeps of a sheet: the items read from the
// window and the working files as they are. Two sheets that would save alike give the same
// fingerprint within one run; sheets that differ in any item or byte give different ones, but
// for a chance of one in 2^64. Not stable across runs (the string hash is seeded per process).
using SheetFingerprint = std::size_t;

SheetFingerprint sheetFingerprint(const Sheet& sheet,
                                  const sheetdoc::WorkingCopies& files);

} // namespace vitaro
