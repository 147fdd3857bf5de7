/*
 * Copies the window's control contents into a Sheet and back again, field by field. The two
 * functions mirror each other: a field handled by only one of them would be lost on reading or
 * left stale on showing, so a new field needs a line in both. No state is kept here; it all lives
 * in the form and the Sheet.
 */
#include "WindowSnapshot.h"

#include "ControlText.h"
#include "TForm1.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

namespace vitaro {

Sheet readSnapshot(const TForm1& f)
{
    Sheet s;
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
    // The form numbers its captions from 1 and the array from 0, so caption 1 goes to element 0.
    // The array's size decides how many are read.
    for (int n = 1; n <= int(s.tabCaptions.size()); ++n)
        s.tabCaptions.at(std::size_t(n - 1)) = f.TabCaption(n);
    s.fieldNames = {f.Label4->text(), f.Label5->text(), f.Label6->text(), f.Label7->text()};
    for (int n = 1; n <= int(s.roleLabels.size()); ++n)
        s.roleLabels.at(std::size_t(n - 1)) = f.CheckBox(n)->text();
    s.roleGroupTitle = f.GroupBox1->title();
    s.roleGroupShown = f.RoleGroupShown();
    return s;
}

void showSheet(TForm1& f, const Sheet& s)
{
    f.Edit2->setText(s.title);
    f.Edit1->setText(s.name);
    f.Edit8->setText(s.address);
    f.Edit9->setText(s.nearestStation);
    f.Edit3->setText(s.lastEducation);
    f.DateTimePicker1->setDate(s.birthDate);
    f.setSexText(s.sex);
    setMemoText(f.Memo1, s.qualifications);
    setMemoText(f.Memo2, s.skills);
    setMemoText(f.Memo4, s.selfPresentation);
    setMemoText(f.Memo5, s.workHistory);
    f.SectionEncodings = s.sectionEncodings;
    for (int n = 1; n <= int(s.tabCaptions.size()); ++n)
        f.setTabCaption(n, s.tabCaptions.at(std::size_t(n - 1)));
    // The order must match the one in which readSnapshot fills fieldNames. The loop is bounded by
    // fieldNames, not by this array, and names[i] is not range-checked, so each element there
    // needs a control here.
    QLineEdit* const names[] = {f.Label4, f.Label5, f.Label6, f.Label7};
    for (std::size_t i = 0; i < s.fieldNames.size(); ++i)
        names[i]->setText(s.fieldNames.at(i));
    f.setRoleGroupShown(s.roleGroupShown);
    for (int n = 1; n <= int(s.roleLabels.size()); ++n)
        f.CheckBox(n)->setText(s.roleLabels.at(std::size_t(n - 1)));
    f.GroupBox1->setTitle(s.roleGroupTitle);
}

} // namespace vitaro
