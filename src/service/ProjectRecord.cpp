/*
 * Converts project records to and from table rows, and builds one from a sheet by collecting its
 * cells into a row first.
 */
#include "ProjectRecord.h"

#include "TForm2.h"

namespace vitaro {

// The role cells must end right before the details. toRow() appends cells by position while
// fromRow() picks them by column, so a gap here would put the details in the wrong cell.
static_assert(records::Role1 + ProjectRecord::kRoleCount == records::Details);

ProjectRecord ProjectRecord::fromRow(const records::Row& row)
{
    const auto cell = [&row](int column) { return row.value(column); };
    ProjectRecord r;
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

records::Row ProjectRecord::toRow() const
{
    // The order of these five must follow the column constants; with eight roles and the details
    // the row has 14 cells.
    records::Row row{startDate, endDate, summary, environment, language};
    for (const bool role : roles)
        row << records::roleFlag(role);
    row << details;
    return row;
}

ProjectRecord readRecord(TForm2& form, const xl::SheetRef& sheet, int i)
{
    records::Row row;
    // Sheet columns count from 1 and row cells from 0, so column 1 becomes cell 0, the start date.
    for (int column = 1; column <= records::kFieldCount; ++column)
        row << form.text_excel_putin(sheet, i, column);
    return ProjectRecord::fromRow(row);
}

} // namespace vitaro
