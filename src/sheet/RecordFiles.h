#pragma once

#include "formats/RecordTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vitaro::recordfiles {

// The two record files of a working folder: the record table set.csv, one project record a
// row (see Record), and the record counter count.ini, whose line 1 holds how many
// records the table holds (further lines are kept as they are). Their paths, every read of
// the counter, and the reset of both for a new sheet are here; RecordFilesBackup keeps both
// as they were for a change that must happen whole or not at all.

QString tablePath(const QString& appDir);
QString counterPath(const QString& appDir);
// The record table's name as the record operations take it: its file name without ".csv".
QString tableName();

// Each row of the table as it was last written, cut to the fields of a record, in order; one
// row at a time, so a reader that keeps less holds less. Nothing when there is no table.
// Throws vitaro::Error with the reason when it exists but cannot be read.
void forEachTableRow(const QString& appDir, const std::function<void(const records::Row&)>& visit);

// How many records the table holds: its rows up to the last one with a field that is not
// empty (rows of empty fields after it hold no record). 0 when there is no table; throws
// vitaro::Error with the reason when it exists but cannot be read.
int tableRecordCount(const QString& appDir);

// Reads of the counter, one for each way a caller treats a counter it cannot use. Line 1 is
// read by counter::readCount: an optional sign and decimal digits, nothing else.

// The counter's lines with the count on line 1, for an update that writes them back.
struct Counter {
    QStringList lines;
    int count = 0;
};
// A file that cannot be read counts as the single line "0"; throws vitaro::Error when line 1
// is no number.
Counter counterOrZero(const QString& appDir);
// counterOrZero(appDir).count.
int countOrZero(const QString& appDir);
// A file that does not exist counts as 0; throws vitaro::Error when the file exists but
// cannot be read (as a counter without lines) or line 1 is no number.
int countMissingAsZero(const QString& appDir);
// Throws vitaro::Error with the reason when the file cannot be read, or when line 1 is no
// number.
int countOrThrow(const QString& appDir);
// nullopt when the file cannot be read or line 1 is no number.
std::optional<int> countIfValid(const QString& appDir);

// Writes the counter: lines with line 1 replaced by count. Throws vitaro::Error with the
// reason when the file cannot be written.
void writeCount(const QString& appDir, const QStringList& lines, int count);

// Makes the counter count the records of the table (tableRecordCount) when it counts
// another number or cannot be read; its further lines are kept. Returns what was changed,
// nullopt when the counter already agreed. Throws vitaro::Error with the reason when the
// table cannot be read or the counter cannot be written.
struct CounterRepair {
    std::optional<int> was; // nullopt: the counter was missing or did not read
    int now = 0;
};
std::optional<CounterRepair> agreeCounterWithTable(const QString& appDir);

// What a new sheet does to the record files: the table emptied, then the counter set to
// what the table holds, as a file of one line. The two never disagree: when the table
// cannot be emptied the counter counts its old records, and when the counter cannot be
// written (or the table that stayed cannot be read) the emptied table is put back.
struct ResetResult {
    bool tableEmptied = false;
    bool counterWritten = false;
};
ResetResult resetToEmpty(const QString& appDir);

} // namespace vitaro::recordfiles
