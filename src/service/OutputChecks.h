#pragma once

#include "OutputFinding.h"
#include "sheet/Record.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vitaro {

// What the checks before an export, a PDF or a print look at, taken from the sheet.
struct OutputCheckInput {
    QString name;           // Edit1
    QString nearestStation; // Edit9
    QString lastEducation;  // Edit3
    QString address;        // Edit8
    bool printsAddress = false; // only the submitted layout, when asked, prints the address
    QDate birthDate;        // DateTimePicker1
    bool roleGroupShown = true;
    QList<Record> records;
    QDate today;
    // The day the sheet was made, which New puts in the birth date; a sheet does not store
    // it, so an invalid date stands for today.
    QDate madeOn;
};

// Every finding, the header's first, then each record's in record order:
// - a header item the output prints (name, nearest station, last education, and the address
//   when it is printed) with nothing but blanks, as New leaves it;
// - a birth date equal to the day the sheet was made, or an age under 15 or over 100;
// - a date that could not be read, an end before its start, a start or an end after today;
// - an empty summary; no ticked role while the role group is shown;
// - a record whose start breaks the sheet's chronological order (oldest first or newest
//   first, whichever most neighbouring records follow).
// No one reads thousands of findings: past kMostFindings the rest are only counted, and a
// last finding says how many more there are.
QList<OutputFinding> checkBeforeOutput(const OutputCheckInput& input);

constexpr int kMostFindings = 1000;

// Completed years of age at the given day.
int ageOn(const QDate& birthDate, const QDate& day);

} // namespace vitaro
