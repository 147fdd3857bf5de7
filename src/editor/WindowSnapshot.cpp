#include "WindowSnapshot.h"

#include "ControlText.h"
#include "TForm1.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

namespace vitaro {

SheetSnapshot readSnapshot(const TForm1& f)
{
    SheetSnapshot s;
    s.title = f.Edit2->text();
    s.name = f.Edit1->text();
    s.birthDate = f.DateTimePicker1->date();
    s.sex = f.SexText();
    s.address = f.Edit8->text();
    s.nearestStation = f.Edit9->text();
    s.lastEducation = f.Edit3->text();
    s.qualifications = memoText(f.Memo1);
    s.skills = memoText(f.Memo2);
    s.selfPresentation = memoText(f.Memo4);
    s.workHistory = memoText(f.Memo5);
    s.sectionEncodings = f.SectionEncodings;
    for (int n = 1; n <= int(s.tabCaptions.size()); ++n)
        s.tabCaptions.at(std::size_t(n - 1)) = f.TabCaption(n);
    s.fieldNames = {f.Label4->text(), f.Label5->text(), f.Label6->text(), f.Label7->text()};
    for (int n = 1; n <= int(s.roleLabels.size()); ++n)
        s.roleLabels.at(std::size_t(n - 1)) = f.CheckBox(n)->text();
    s.roleGroupTitle = f.GroupBox1->title();
    s.roleGroupShown = f.RoleGroupShown();
    return s;
}

} // namespace vitaro
