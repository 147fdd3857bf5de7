#pragma once

#include "ImportedSheet.h"
#include "ProjectTables.h"
#include "SheetGrid.h"

#include <QDate>

#include <vector>

namespace vitaro::sheetimport {

// What reading a worksheet's header found besides the fields it set.
struct HeaderRead {
    int labels = 0; // known labels and titles met
    // Ages, which are left over only when the workbook has no birth date at all.
    std::vector<SheetGrid::Placed> ages;
};

// Reads the labelled items of a worksheet outside its project tables into imported: each
// label's value beside it (the cells to its right up to the next label) or, when there is
// none, below it; a label of several lines (資格, 自己PR …) takes the cells to its right and
// below, one row a line, up to the next label, a table or two empty rows. A field found
// before keeps its value and the later one is left over, as are readings, dates and sexes
// that cannot be read. Labels and values read are marked read.
HeaderRead readHeader(SheetGrid& grid, const std::vector<ProjectTable>& tables,
                      ImportedSheet& imported, const QDate& today);

} // namespace vitaro::sheetimport
