/*
 * Gathers plain values from a sheet and its record store for the experience totals and the output
 * checks. The totals take in each record as forEachRecord hands it over, while the check input
 * keeps a list of them without their details.
 */
#include "SheetFacts.h"

namespace vitaro {

QList<Record> recordFacts(const RecordStore& records)
{
    QList<Record> facts;
    records.forEachRecord([&facts](Record&& record) {
        record.details.clear(); // neither the totals nor the checks read them
        facts << std::move(record);
    });
    return facts;
}

ExperienceNames experienceNames(const Sheet& sheet)
{
    ExperienceNames names;
    names.environment = sheet.recordFieldName(1);
    names.languages = sheet.recordFieldName(2);
    for (std::size_t k = 0; k < names.roles.size(); ++k)
        names.roles.at(k) = sheet.roleLabels.at(k);
    return names;
}

ExperienceTotals sheetExperience(const Sheet& sheet, const RecordStore& records)
{
    // Record by record: the records are never held all at once.
    ExperienceTotals totals(experienceNames(sheet));
    records.forEachRecord([&totals](Record&& record) { totals.add(record); });
    // Runs after the last add(), so the totals are closed over the whole store before they are
    // returned.
    totals.finish();
    return totals;
}

OutputCheckInput outputCheckInput(const Sheet& sheet, const RecordStore& records,
                                  const QDate& today)
{
    OutputCheckInput in;
    in.name = sheet.name;
    in.nearestStation = sheet.nearestStation;
    in.lastEducation = sheet.lastEducation;
    in.address = sheet.address;
    in.birthDate = sheet.birthDate;
    in.roleGroupShown = sheet.roleGroupShown;
    in.records = recordFacts(records);
    // The date comes from the caller, not the clock, so this function does not itself depend on
    // when it runs.
    in.today = today;
    return in;
}

} // namespace vitaro
