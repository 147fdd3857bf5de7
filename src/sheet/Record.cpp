/*
 * Converts between rows of cells and Records; texts pass through as they stand and only the roles
 * become flags. start() and end() parse the stored text on each call, so they follow any change to
 * it.
 */
#include "Record.h"

namespace vitaro {

// fromRow finds a role by its offset from Role1 and toRow writes cells by position, so the role
// columns must run without a gap up to Details.
static_assert(records::Role1 + Record::kRoleCount == records::Details);

Record Record::fromRow(const records::Row& row)
{
    const auto cell = [&row](int column) { return row.value(column); };
    Record r;
    r.startDate = cell(records::StartDate);
    r.endDate = cell(records::EndDate);
    r.summary = cell(records::Summary);
    r.environment = cell(records::Environment);
    r.language = cell(records::Language);
    for (int k = 0; k < kRoleCount; ++k)
        r.roles[std::size_t(k)] = records::readRoleFlag(cell(records::Role1 + k));
    r.details = cell(records::Details);
    return r;
}

records::Row Record::toRow() const
{
    // A cell's position is its column, so this order must match the column constants fromRow
    // reads.
    records::Row row{startDate, endDate, summary, environment, language};
    for (const bool role : roles)
        row << records::roleFlag(role);
    row << details;
    return row;
}

QDate Record::start() const
{
    return records::readDateText(startDate).value_or(QDate());
}

QDate Record::end() const
{
    return records::readDateText(endDate).value_or(QDate());
}

QList<int> Record::roleList() const
{
    QList<int> ticked;
    for (int k = 0; k < kRoleCount; ++k)
        if (roles[std::size_t(k)])
            ticked << k;
    return ticked;
}

QList<Record> recordsOf(const records::Table& table)
{
    QList<Record> out;
    out.reserve(table.size());
    for (const records::Row& row : table)
        out << Record::fromRow(row);
    return out;
}

} // namespace vitaro
