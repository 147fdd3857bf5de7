/*
 * Writes the top of the sheet: the title, the date line, then a framed table of personal details,
 * with the address row only when asked for. The row moves down as each is written. Text from the
 * sheet passes through shown(), which trims it, so a title of blanks counts as none and gets the
 * default.
 */
#include "ProjectPeriod.h"
#include "SubmissionSheet.h"

namespace vitaro::submission {
namespace {

// Labels take columns 1 to 4 and values 5 to 34; the name row spells out the same split in its own
// boxes.
constexpr int kLabelUnits = 4;
constexpr double kRowPoints = 19.0; // a header row: room above and below its text

QString shown(const QString& text)
{
    return text.trimmed();
}

// One row of a label and its value across the whole width.
void fieldRow(Grid& grid, int row, const QString& label, const QString& value)
{
    grid.put({row, 1, row, kLabelUnits}, label, Style::Label);
    grid.put({row, kLabelUnits + 1, row, kGridColumns}, value, Style::Field);
    grid.frame({row, 1, row, kLabelUnits});
    grid.frame({row, kLabelUnits + 1, row, kGridColumns});
    grid.rowHeight(row, kRowPoints);
}

} // namespace

int writeHeader(Grid& grid, int row, const Sheet& sheet, const Options& options, BuiltSheet& built)
{
    const QString title = shown(sheet.title);
    grid.put({row, 1, row, kGridColumns},
             title.isEmpty() ? QStringLiteral("スキルシート") : title, Style::Title);
    ++row;
    grid.put({row, 1, row, kGridColumns}, asOfText(options.date), Style::AsOf);
    grid.rowHeight(row, kRowPoints);
    ++row;
    // The heavy frame starts here, below the title and the date line.
    const int first = row;
    // 氏名 | name | 年齢 | age | 性別 | sex: 4 + 14 + 3 + 4 + 3 + 6 units; without 性別 the
    // name takes its room.
    const int nameEnd = options.showSex ? 18 : 27;
    // With the sex shown nameEnd is 18: the name has columns 5 to 18, the age label 19 to 21 and
    // the age 22 to 25. Otherwise nameEnd is 27 and they run 5 to 27, 28 to 30 and 31 to 34.
    const Box boxes[] = {{row, 1, row, 4},                {row, 5, row, nameEnd},
                         {row, nameEnd + 1, row, nameEnd + 3}, {row, nameEnd + 4, row, nameEnd + 7},
                         {row, 26, row, 28},              {row, 29, row, kGridColumns}};
    grid.put(boxes[0], QStringLiteral("氏名"), Style::Label);
    grid.put(boxes[1], shown(sheet.name), Style::Field);
    grid.put(boxes[2], QStringLiteral("年齢"), Style::Label);
    grid.put(boxes[3],
             options.ageText.isEmpty() ? ageText(sheet.birthDate, options.date) : options.ageText,
             Style::FieldCentred);
    if (options.showSex) {
        grid.put(boxes[4], QStringLiteral("性別"), Style::Label);
        grid.put(boxes[5], shown(sheet.sex), Style::FieldCentred);
    }
    for (const Box& box : boxes)
        if (options.showSex || box.col1 <= nameEnd + 4)
            grid.frame(box);
    grid.rowHeight(row, kRowPoints);
    ++row;
    fieldRow(grid, row++, QStringLiteral("最寄駅"), shown(sheet.nearestStation));
    fieldRow(grid, row++, QStringLiteral("最終学歴"), shown(sheet.lastEducation));
    if (options.showAddress)
        fieldRow(grid, row++, QStringLiteral("住所"), shown(sheet.address));
    grid.frame({first, 1, row - 1, kGridColumns}, true);
    // Kept from row 1 and not from first, so that the title and date stay with the table; this
    // counts on the header being laid out from row 1.
    built.keep.emplace_back(1, row - 1);
    return gap(grid, row);
}

} // namespace vitaro::submission
