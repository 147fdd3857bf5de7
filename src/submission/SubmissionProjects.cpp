/*
 * Draws the project table: a section heading, the column headings, then one framed block for each
 * record. Columns fixes the widths once, with or without roles, and the writing functions combine
 * its boxes with rows through rows() and roleBox(). Each of them takes the first free row and
 * returns the next. writeProjects records in BuiltSheet where pages may start, what stays together
 * and which rows are the repeated headings.
 */
#include "ProjectPeriod.h"
#include "SubmissionSheet.h"
#include "formats/LinesFile.h"

namespace vitaro::submission {
namespace {

// The project table's columns, in units of the grid: No. 2, 期間 5, 業務内容 11, 環境 4,
// 言語 4 and a unit for each of the 8 roles; without roles 業務内容 takes their room.
struct Columns {
    // These boxes carry columns only; their rows stay 0, which is no row of the sheet, until
    // rows() fills them in.
    Box no{0, 1, 0, 2};
    Box period{0, 3, 0, 7};
    Box work;
    Box environment;
    Box language;
    int firstRole = 0; // 0 without roles

    // With the 8 roles end is 26: work takes columns 8 to 18, environment 19 to 22, language 23 to
    // 26 and the roles 27 to 34. Without them end is 34 and work widens to 8 to 26.
    explicit Columns(bool roles)
    {
        const int end = roles ? kGridColumns - Record::kRoleCount : kGridColumns;
        work = {0, 8, 0, end - 8};
        environment = {0, end - 7, 0, end - 4};
        language = {0, end - 3, 0, end};
        firstRole = roles ? end + 1 : 0;
    }
};

Box rows(Box box, int row1, int row2)
{
    box.row1 = row1;
    box.row2 = row2;
    return box;
}

// Meaningful only when firstRole is not 0; role 0 then lies in column 27 and role 7 in column 34.
Box roleBox(const Columns& columns, int k, int row1, int row2)
{
    const int c = columns.firstRole + k;
    return {row1, c, row2, c};
}

int writeHeadings(Grid& grid, int row, const Sheet& sheet, const Columns& columns)
{
    // With roles the headings take two rows: the group's title above the role labels, and the
    // other headings merged over both.
    const int last = columns.firstRole ? row + 1 : row;
    const std::pair<Box, QString> headings[] = {
        {columns.no, QStringLiteral("No.")},
        {columns.period, sheet.fieldNames.at(0)},
        {columns.work, QStringLiteral("業務内容")},
        {columns.environment, sheet.recordFieldName(1)},
        {columns.language, sheet.recordFieldName(2)}};
    for (const auto& [box, text] : headings) {
        grid.put(rows(box, row, last), text, Style::Label);
        grid.frame(rows(box, row, last));
    }
    if (columns.firstRole) {
        const Box group{row, columns.firstRole, row, kGridColumns};
        grid.put(group, sheet.roleGroupTitle, Style::Label);
        grid.frame(group);
        for (int k = 0; k < Record::kRoleCount; ++k) {
            grid.put(roleBox(columns, k, last, last), sheet.roleLabels.at(std::size_t(k)),
                     Style::Vertical);
            grid.frame(roleBox(columns, k, last, last));
        }
    }
    grid.frame({row, 1, last, kGridColumns}, true);
    return last + 1;
}

// One project's block from row: its first row holds everything but the details, which take
// a row each below the summary. Returns the row after it.
int writeProject(Grid& grid, int row, int number, const Record& record, const Columns& columns,
                 const Options& options)
{
    const int first = row;
    grid.put(rows(columns.work, row, row), record.summary, Style::Strong);
    ++row;
    lines::forEachLine(record.details, [&](QStringView line) {
        grid.put(rows(columns.work, row, row), line.toString(), Style::Value);
        ++row;
    });
    // The side columns span the whole block, so they wait until the details are counted. The
    // summary always takes a row, so last is never above first.
    const int last = row - 1;
    grid.put(rows(columns.no, first, last), QString::number(number), Style::Centred);
    grid.put(rows(columns.period, first, last), periodText(record, options.date), Style::Value);
    grid.put(rows(columns.environment, first, last), record.environment, Style::Value);
    grid.put(rows(columns.language, first, last), record.language, Style::Value);
    // The work column is framed as one box, which leaves no lines between the summary and the
    // details.
    for (const Box& box : {columns.no, columns.period, columns.work, columns.environment,
                           columns.language})
        grid.frame(rows(box, first, last));
    if (columns.firstRole) {
        for (int k = 0; k < Record::kRoleCount; ++k) {
            const Box box = roleBox(columns, k, first, last);
            // A role not held is still put, with an empty text, so that its cells are merged and
            // formatted like the others.
            grid.put(box, record.roles.at(std::size_t(k)) ? QStringLiteral("○") : QString(),
                     Style::Centred);
            grid.frame(box);
        }
    }
    grid.frame({first, 1, last, kGridColumns}, true);
    return row;
}

} // namespace

int writeProjects(Grid& grid, int row, const Sheet& sheet, const QList<Record>& records,
                  const Options& options, BuiltSheet& built)
{
    const Columns columns(sheet.roleGroupShown);
    const int heading = row;
    built.starts.push_back(row);
    grid.put({row, 1, row, kGridColumns}, sheet.tabCaption(3), Style::Heading);
    grid.frame({row, 1, row, kGridColumns}, true);
    ++row;
    // Without records the section is its heading alone, and the title rows stay 0 so that none are
    // repeated.
    if (records.isEmpty())
        return row;
    built.titleRow1 = row;
    row = writeHeadings(grid, row, sheet, columns);
    built.titleRow2 = row - 1;
    int number = 0;
    // With the section heading in row 20 and column headings in 21 and 22, a first project with
    // three detail lines takes 23 to 26 and the stretch kept is 20 to 26. The next project starts
    // at 27, which is also recorded as a page start.
    for (const Record& record : records) {
        const int first = row;
        row = writeProject(grid, row, ++number, record, columns, options);
        if (number > 1)
            built.starts.push_back(first);
        // The first project stays with the headings above it.
        built.keep.emplace_back(number == 1 ? heading : first, row - 1);
    }
    // No gap follows, so the row before this one is the last one drawn.
    return row;
}

} // namespace vitaro::submission
