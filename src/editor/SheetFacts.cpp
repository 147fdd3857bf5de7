/*
 * Gathers what the experience totals and the output checks need from the open sheet. Header items
 * and names come from the form's controls, while project records come from the record table in the
 * working folder, so edits in the record editor that are not yet stored there do not count.
 */
#include "SheetFacts.h"

#include "TForm1.h"
#include "formats/Clock.h"
#include "service/RecordFiles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace vitaro {

QList<ProjectFacts> sheetRecords(const TForm1& form)
{
    QList<ProjectFacts> facts;
    recordfiles::forEachTableRow(form.AppDir,
                                 [&facts](const records::Row& row) { facts << projectFacts(row); });
    return facts;
}

ExperienceNames experienceNames(const TForm1& form)
{
    ExperienceNames names;
    names.environment = form.Label6->text();
    names.languages = form.Label7->text();
    // The check boxes are numbered from 1 and the array from 0: CheckBox(1) names roles.at(0).
    for (int n = 1; n <= int(names.roles.size()); ++n)
        names.roles.at(std::size_t(n - 1)) = form.CheckBox(n)->text();
    return names;
}

QList<ExperienceRow> sheetExperience(const TForm1& form)
{
    return experienceTotals(sheetRecords(form), experienceNames(form));
}

OutputCheckInput outputCheckInput(const TForm1& form)
{
    OutputCheckInput in;
    in.name = form.Edit1->text();
    in.address = form.Edit8->text();
    in.nearestStation = form.Edit9->text();
    in.lastEducation = form.Edit3->text();
    in.birthDate = form.DateTimePicker1->date();
    in.roleGroupShown = form.RoleGroupShown();
    // The table is read anew on each call, so an error from sheetRecords() goes on to the caller.
    in.records = sheetRecords(form);
    in.today = clock::today();
    return in;
}

} // namespace vitaro
