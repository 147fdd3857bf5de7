#include "SkillSheetExport.h"

#include "Sections.h"
#include "formats/Clock.h"
#include "service/TForm2.h"

namespace vitaro::sheetexport {
namespace {

// Told when a text was longer than a cell holds: the workbook would otherwise look whole
// while that text in it stops short.
const QString kTextCut =
    QStringLiteral("1つのセルに入る32767文字を超えた文章は、超えた部分を省いて出力しました");

} // namespace

BuiltSheet buildSkillSheet(TForm2& form2, const SheetSnapshot& sheet, int& count)
{
    const QDate today = clock::today();
    form2.lineColor = 0;
    form2.Create_excelBook(sheet.name);
    form2.SetWorkSHeetSize();

    BuiltSheet built;
    Layout layout(form2);
    writeHeaderBlock(layout, sheet, today);
    int b = writeTextSections(layout, sheet);
    b = writeProjectSection(layout, sheet, b, built.pageBreaks, count);
    layout.frame(kLeftColumn, 3, kRightColumn, b + 1);
    finishPageBreaks(layout, built.pageBreaks);
    setUpPrinting(form2, built.pageBreaks, b + 1);

    built.lastRow = b + 1;
    built.headingRows = layout.headingRows();
    built.textCut = layout.textCut();
    return built;
}

void finishExport(TForm2& form2, const BuiltSheet& built, const QString& fileName)
{
    form2.save_Excel(form2.setExcel, fileName);
    form2.setExcel->setVisible(true);
    form2.CSVselecter_switch(false);
    form2.CSVselecter_switch(true);
    if (built.textCut)
        form2.dialogs().showMessage(kTextCut);
    form2.dialogs().showMessage(QStringLiteral("処理が完了しました"));
}

void exportSkillSheet(TForm2& form2, const SheetSnapshot& sheet, const QString& fileName,
                      int& count)
{
    finishExport(form2, buildSkillSheet(form2, sheet, count), fileName);
}

} // namespace vitaro::sheetexport
