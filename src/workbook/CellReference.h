#pragma once

#include "WorkbookCells.h"
#include "WorkbookReader.h"

#include <QStringView>

#include <optional>

namespace vitaro::workbook {

struct CellAt {
    int row;    // from 1
    int column; // from 0
};

// The cell a reference such as "B3" names (letters, then a row number from 1, no "$"), or
// nullopt when it names none. Throws Refusal for a cell past limits.maxRow or
// limits.maxColumn: it is refused, not moved inside.
std::optional<CellAt> parseCellReference(QStringView reference, const ReadLimits& limits);

// The area a merged range such as "A1:C2" covers, corners in either order; a single cell
// ("B2") is an area of one. nullopt when it is neither.
std::optional<Area> parseArea(QStringView range, const ReadLimits& limits);

} // namespace vitaro::workbook
