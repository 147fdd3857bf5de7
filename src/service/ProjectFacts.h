#pragma once

#include "formats/RecordTable.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vitaro {

// What the experience totals and the checks before output read of one project record.
// Record numbers are positions in the list, counted from 1.
struct ProjectFacts {
    QDate start;         // invalid when the stored text is no date
    QDate end;           // likewise
    QString summary;     // column C
    QString environment; // column D (Edit6)
    QString languages;   // column E (Edit7)
    QList<int> roles;    // the ticked roles, 0 to 7, ascending
};

// The one place that reads project records out of record table rows. A row missing fields
// reads them as empty.
ProjectFacts projectFacts(const records::Row& row);
QList<ProjectFacts> projectFacts(const records::Table& table);

} // namespace vitaro
