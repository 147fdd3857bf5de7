#pragma once

#include "service/ExperienceTotals.h"
#include "service/OutputChecks.h"

#include <QList>

namespace vitaro {

class TForm1;

// The saved project records of the open sheet, read from the working folder's record table
// (a missing table is a sheet without records); throws Error when it cannot be read.
QList<ProjectFacts> sheetRecords(const TForm1& form);

// The current names of the environment and language fields and the role labels.
ExperienceNames experienceNames(const TForm1& form);

// The totals of the open sheet's saved records under the sheet's current names.
QList<ExperienceRow> sheetExperience(const TForm1& form);

// What the checks before an output read of the open sheet, today from the program's clock.
OutputCheckInput outputCheckInput(const TForm1& form);

} // namespace vitaro
