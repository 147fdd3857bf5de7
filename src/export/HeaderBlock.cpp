/*
 * Fills rows 1 to 5 of the sheet: title and date, personal details, education and station, then a
 * section heading. Text, frames and rules go through Layout, while the title's font size and the
 * age formula are set directly on the worksheet, so their cell addresses must agree with the
 * column indexes used here.
 */
#include "AgeFormula.h"
#include "Sections.h"
#include "ExportBook.h"

namespace vitaro::sheetexport {
namespace {

QString japaneseDate(const QDate& date)
{
    return dateWithParts(date, QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"));
}

constexpr double kTitleFontSize = 20;

} // namespace

// Without an ageText, today serves twice: as the date printed in row 1 and as the day the
// formula's stored result is worked out for, so the two agree.
void writeHeaderBlock(Layout& layout, const Sheet& sheet, const QDate& today,
                      const QString& ageText)
{
    ExportBook& book = layout.book();
    // Column indexes count from 0, so 11 is L, the cell whose font is enlarged next.
    layout.write(1, 11, sheet.title);
    book.setWorkSheet->range(QStringLiteral("L1")).font().setSize(kTitleFontSize);
    layout.write(1, 25, japaneseDate(today) + QStringLiteral("現在"));
    layout.write(3, 1, QStringLiteral("名前："));
    layout.write(3, 5, sheet.name);
    // Joins Z3 and AA3 for the age; index 25 is Z, the cell that takes either ageText or the
    // formula.
    layout.merge(25, 3, 26, 3);
    layout.frame(1, 3, 5, 3);
    layout.frame(5, 3, 14, 3);
    layout.frame(14, 3, 24, 3);
    layout.frame(24, 3, 27, 3);
    layout.frame(27, 3, 28, 3);
    layout.frame(26, 3, 28, 3);
    layout.frame(28, 3, 30, 3);
    layout.write(3, 15, QStringLiteral("生年月日："));
    if (!ageText.isEmpty()) {
        // An anonymised copy: the age alone, as text.
        layout.write(3, 25, ageText);
    } else {
        layout.write(3, 19, japaneseDate(sheet.birthDate) + QStringLiteral("生"));
        // The one formula of the sheet, never through the cell writer, which stores text only.
        book.setWorkSheet->range(QStringLiteral("Z3"))
            .setFormula(ageFormula(sheet.birthDate), ageResult(sheet.birthDate, today));
        layout.write(3, 26, QStringLiteral("才"));
    }
    layout.write(3, 27, QStringLiteral("性別："));
    layout.write(3, 29, sheet.sex);
    layout.frame(1, 4, 5, 4);
    layout.frame(5, 4, 12, 4);
    layout.frame(13, 4, 16, 4);
    layout.write(4, 1, QStringLiteral("最終学歴："));
    layout.write(4, 5, sheet.lastEducation);
    layout.write(4, 13, QStringLiteral("最寄駅："));
    layout.write(4, 17, sheet.nearestStation);
    // Rules under rows 4 and 5 enclose the heading written in row 5, which the layout also records
    // as a heading row.
    layout.ruleUnder(4);
    layout.ruleUnder(5);
    layout.heading(5, sheet.tabCaption(5));
}

} // namespace vitaro::sheetexport
