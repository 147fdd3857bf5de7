#pragma once

#include "ImportedSheet.h"
#include "ProjectTables.h"
#include "SheetGrid.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace vitaro::sheetimport {

// The record in rows of table, or nullopt when it holds nothing but its number (a template's
// empty rows). phases: the phase headings met so far in the workbook, in order; the ones this
// table adds are appended, and role k of a record is phases[k]. What the record cannot hold is
// left over on the grid: marks of a ninth phase or later, values under headings the sheet has
// no place for, periods that are no dates.
std::optional<ImportedRecord> readRecord(SheetGrid& grid, const ProjectTable& table,
                                         const RecordRows& rows, QStringList& phases,
                                         const QDate& today);

} // namespace vitaro::sheetimport
