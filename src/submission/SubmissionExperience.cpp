/*
 * Draws the table of months of experience by item. The totals are sorted into three groups by kind
 * and cut to the leading items; each group that has any becomes a run of rows with its kind's name
 * merged down the left. Boxes come from kColumns through at(), and the row counter is carried down
 * and handed back for the next part.
 */
#include "SubmissionSheet.h"
#include "service/ExperienceTotals.h"
#include "service/SheetFacts.h"

namespace vitaro::submission {
namespace {

// The leading items of each kind: the table keeps to about a third of a page.
constexpr int kLeadingItems = 6;

// 区分 | 項目 | 経験年数 | 最終年月: 6 + 14 + 6 + 8 units.
constexpr Box kColumns[] = {{0, 1, 0, 6}, {0, 7, 0, 20}, {0, 21, 0, 26}, {0, 27, 0, kGridColumns}};

Box at(int column, int row1, int row2)
{
    Box box = kColumns[column];
    box.row1 = row1;
    box.row2 = row2;
    return box;
}

} // namespace

int writeExperience(Grid& grid, int row, const Sheet& sheet, const QList<Record>& records,
                    BuiltSheet& built)
{
    // Nothing here sorts: the cut below keeps whichever items come first, so it relies on the
    // order experienceTotals gives.
    const QList<ExperienceRow> totals = experienceTotals(records, experienceNames(sheet));
    // The leading items of each kind, most months first, kinds in their own order.
    std::vector<ExperienceRow> kinds[3];
    for (const ExperienceRow& r : totals) {
        if (r.kindOrder == ExperienceRow::Roles && !sheet.roleGroupShown)
            continue;
        // kindOrder is the index, so a fourth kind needs kinds enlarged as well.
        auto& list = kinds[r.kindOrder];
        if (int(list.size()) < kLeadingItems)
            list.push_back(r);
    }
    // Returning before anything is drawn or recorded leaves no heading, page start or gap for an
    // empty table.
    if (kinds[0].empty() && kinds[1].empty() && kinds[2].empty())
        return row;

    built.starts.push_back(row);
    const int first = row;
    grid.put({row, 1, row, kGridColumns}, QStringLiteral("技術要素・経験年数"), Style::Heading);
    grid.frame({row, 1, row, kGridColumns}, true);
    ++row;
    const QString headings[] = {QStringLiteral("区分"), QStringLiteral("項目"),
                                QStringLiteral("経験年数"), QStringLiteral("最終年月")};
    for (int c = 0; c < 4; ++c) {
        grid.put(at(c, row, row), headings[c], Style::Label);
        grid.frame(at(c, row, row));
    }
    ++row;
    for (const auto& list : kinds) {
        if (list.empty())
            continue;
        const int groupFirst = row;
        for (const ExperienceRow& r : list) {
            grid.put(at(1, row, row), r.item, Style::Value);
            grid.put(at(2, row, row), yearsMonthsText(r.months), Style::Centred);
            grid.put(at(3, row, row),
                     r.lastMonth.isValid() ? r.lastMonth.toString(QStringLiteral("yyyy/MM"))
                                           : QString(),
                     Style::Centred);
            for (int c = 1; c < 4; ++c)
                grid.frame(at(c, row, row));
            ++row;
        }
        // The kind's box can be merged only once its rows are counted: three items from row 12
        // leave row at 15, so it covers 12 to 14.
        grid.put(at(0, groupFirst, row - 1), list.front().kind, Style::Value);
        grid.frame(at(0, groupFirst, row - 1));
    }
    // Drawn last, since the thin frames of the cells would otherwise replace the heavy outline.
    grid.frame({first, 1, row - 1, kGridColumns}, true);
    built.keep.emplace_back(first, row - 1);
    return gap(grid, row);
}

} // namespace vitaro::submission
