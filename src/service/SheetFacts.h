#pragma once

#include "ExperienceTotals.h"
#include "OutputChecks.h"
#include "sheet/RecordStore.h"
#include "sheet/Sheet.h"

#include <QDate>
#include <QList>

namespace vitaro {

// What the totals and the checks read of a sheet and its records, without a window.

// The saved records of the sheet without their details, read from the record table (a missing
// table is a sheet without records); throws Error when it cannot be read.
QList<Record> recordFacts(const RecordStore& records);

// The sheet's names of the environment and language fields and its role labels.
ExperienceNames experienceNames(const Sheet& sheet);

// The totals of the saved records under the sheet's names.
ExperienceTotals sheetExperience(const Sheet& sheet, const RecordStore& records);

// What the checks before an output read of the sheet, on the day given.
OutputCheckInput outputCheckInput(const Sheet& sheet, const RecordStore& records,
                                  const QDate& today);

} // namespace vitaro
