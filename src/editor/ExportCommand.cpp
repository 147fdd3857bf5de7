#include "ControlText.h"
#include "TForm1.h"
#include "export/SkillSheetExport.h"
#include "service/Dialogs.h"
#include "service/FilePlaces.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace vitaro {
namespace {

// The controls the export reads, as they stand when it starts.
sheetexport::SheetSnapshot exportSnapshot(const TForm1& f)
{
    sheetexport::SheetSnapshot s;
    s.title = f.Edit2->text();
    s.name = f.Edit1->text();
    s.birthDate = f.DateTimePicker1->date();
    s.sex = f.SexText();
    s.lastEducation = f.Edit3->text();
    s.nearestStation = f.Edit9->text();
    s.qualifications = memoText(f.Memo1);
    s.skills = memoText(f.Memo2);
    s.selfPresentation = memoText(f.Memo4);
    s.workHistory = memoText(f.Memo5);
    for (int n = 1; n <= int(s.tabCaptions.size()); ++n)
        s.tabCaptions.at(std::size_t(n - 1)) = f.TabCaption(n);
    s.fieldNames = {f.Label5->text(), f.Label6->text(), f.Label7->text()};
    for (int n = 1; n <= int(s.roleLabels.size()); ++n)
        s.roleLabels.at(std::size_t(n - 1)) = f.CheckBox(n)->text();
    s.roleGroupShown = f.RoleGroupShown();
    return s;
}

} // namespace

// Export: the sheet as a printable workbook under a name the user picks; cancelling the
// dialog does nothing at all.
void TForm1::Button3Click()
{
    const auto fileName =
        dialogs_.saveFileName({QStringLiteral("ExcelFile|*.xlsx"), QString(), QString()});
    if (!fileName)
        return;
    refuseExportOver(*fileName, AppDir, DocumentFile);
    sheetexport::exportSkillSheet(*Form2, exportSnapshot(*this), *fileName, count);
}

} // namespace vitaro
