/*
 * Reads the dates, texts and ticked roles of table rows into ProjectFacts, tolerating short rows
 * and unreadable dates instead of failing.
 */
#include "ProjectFacts.h"

namespace vitaro {

namespace {

QString field(const records::Row& row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

// A missing cell and a text that is no date both end as an invalid QDate, so callers must check
// isValid() before calculating.
QDate date(const records::Row& row, int column)
{
    return records::readDateText(field(row, column)).value_or(QDate());
}

} // namespace

ProjectFacts projectFacts(const records::Row& row)
{
    ProjectFacts facts;
    facts.start = date(row, records::StartDate);
    facts.end = date(row, records::EndDate);
    facts.summary = field(row, records::Summary);
    facts.environment = field(row, records::Environment);
    facts.languages = field(row, records::Language);
    // Going upwards keeps roles ascending; role 0 is the cell at Role1.
    for (int role = 0; role < 8; ++role)
        if (records::readRoleFlag(field(row, records::Role1 + role)))
            facts.roles << role;
    return facts;
}

// Each row gives exactly one entry, even when its fields are empty, so positions match the table:
// record 3 is at index 2.
QList<ProjectFacts> projectFacts(const records::Table& table)
{
    QList<ProjectFacts> out;
    out.reserve(table.size());
    for (const records::Row& row : table)
        out << projectFacts(row);
    return out;
}

} // namespace vitaro
