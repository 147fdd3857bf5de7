/*
 * Builds one sheet from all worksheets of a workbook in two passes. The first finds each
 * worksheet's project tables, reads the header around them, then the records, and last leaves over
 * what is still unread, so that order must stay. The second collects the leftovers, which has to
 * wait because only then is it known whether any worksheet gave a birth date.
 */
#include "LabelledImport.h"

#include "CellText.h"
#include "HeaderFields.h"
#include "ProjectRecords.h"
#include "ProjectTables.h"
#include "SheetGrid.h"
#include "UnreadCells.h"

#include <algorithm>

namespace vitaro::sheetimport {
namespace {

// A worksheet read: its grid, whether it held anything the import knows, its ages.
struct ReadSheet {
    // Kept past the first pass because the grid holds the leftovers.
    SheetGrid grid;
    bool known = false;
    std::vector<SheetGrid::Placed> ages;
};

} // namespace

ImportedSheet importLabelled(const workbook::Workbook& book, const Sheet& base, const QDate& today)
{
    ImportedSheet imported;
    imported.shape = ImportedSheet::Shape::Labelled;
    imported.sheet = base;

    QStringList phases;
    std::vector<ReadSheet> sheets;
    sheets.reserve(book.sheets.size());
    for (const workbook::Worksheet& worksheet : book.sheets) {
        ReadSheet& read =
            sheets.emplace_back(ReadSheet{SheetGrid(worksheet, book.date1904), false, {}});
        const std::vector<ProjectTable> tables = findProjectTables(read.grid, today);
        HeaderRead header = readHeader(read.grid, tables, imported, today);
        for (const ProjectTable& table : tables)
            for (const RecordRows& rows : table.records)
                if (std::optional<ImportedRecord> record =
                        readRecord(read.grid, table, rows, phases, today))
                    imported.records << *record;
        read.known = !tables.empty() || header.labels > 0;
        read.ages = std::move(header.ages);
        if (read.known)
            leaveUnreadCells(read.grid);
    }

    // Past the end value() gives an empty text: with three phases the fourth label and those after
    // it are cleared, not kept from base. Without phases base's labels stay.
    if (!phases.isEmpty())
        for (std::size_t k = 0; k < imported.sheet.roleLabels.size(); ++k)
            imported.sheet.roleLabels[k] = phases.value(qsizetype(k));

    const bool birthDateFound = !imported.origin(Field::BirthDate).isEmpty();
    for (ReadSheet& read : sheets) {
        const workbook::Worksheet& worksheet = read.grid.sheet();
        // A worksheet with no known label or table gives one leftover, named by the sheet and
        // showing its first cell; an empty one gives none.
        if (!read.known) {
            if (!read.grid.rows().empty()) {
                const workbook::Cell& first = *read.grid.row(read.grid.rows().front()).front();
                imported.leftovers << Leftover{worksheet.name, cellText(first, book.date1904),
                                               QStringLiteral("読める項目のないシートです")};
            }
            continue;
        }
        std::vector<SheetGrid::Placed> placed = read.grid.leftovers();
        if (!birthDateFound)
            placed.insert(placed.end(), read.ages.begin(), read.ages.end());
        // Puts the ages among the other leftovers in reading order: row 3, column 5 comes before
        // row 4, column 1.
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        for (const SheetGrid::Placed& p : placed)
            imported.leftovers << p.leftover;
    }
    return imported;
}

} // namespace vitaro::sheetimport
