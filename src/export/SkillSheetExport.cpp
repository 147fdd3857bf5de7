/*
 * Runs the export in two stages, building the sheet in the book and then saving, showing and
 * reporting it. The build passes a running row from section to section, since each one starts
 * where the last ended. What is known only after the layout, such as the last row and the page
 * breaks, travels on in BuiltSheet.
 */
#include "SkillSheetExport.h"

#include "Sections.h"
#include "formats/Clock.h"

namespace vitaro::sheetexport {
namespace {

// Told when a text was longer than a cell holds: the workbook would otherwise look whole
// while that text in it stops short.
const QString kTextCut =
    QStringLiteral("1つのセルに入る32767文字を超えた文章は、超えた部分を省いて出力しました");

} // namespace

BuiltSheet buildSkillSheet(ExportBook& book, const Sheet& sheet, const QList<Record>& records,
                           int& count, const QString& ageText)
{
    const QDate today = clock::today();
    book.lineColor = 0;
    book.Create_excelBook(sheet.name);
    book.SetWorkSHeetSize();

    BuiltSheet built;
    Layout layout(book);
    writeHeaderBlock(layout, sheet, today, ageText);
    int b = writeTextSections(layout, sheet);
    b = writeProjectSection(layout, sheet, records, b, built.pageBreaks, count);
    // b + 1 is the bottom of the last record's merged details block, which reaches one row below
    // the running row. Without records it is the row of the project heading.
    layout.frame(kLeftColumn, 3, kRightColumn, b + 1);
    finishPageBreaks(layout, built.pageBreaks);
    setUpPrinting(book, built.pageBreaks, b + 1);

    built.lastRow = b + 1;
    built.headingRows = layout.headingRows();
    built.textCut = layout.textCut();
    return built;
}

void finishExport(ExportBook& book, const BuiltSheet& built, const QString& fileName)
{
    book.save_Excel(fileName);
    book.setExcel->setVisible(true);
    if (built.textCut)
        book.tell(kTextCut);
    book.tell(QStringLiteral("処理が完了しました"));
}

void exportSkillSheet(ExportBook& book, const Sheet& sheet, const QList<Record>& records,
                      const QString& fileName, int& count, const QString& ageText)
{
    finishExport(book, buildSkillSheet(book, sheet, records, count, ageText), fileName);
}

} // namespace vitaro::sheetexport
