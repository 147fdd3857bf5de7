/*
 * Encodes a whole list of records in memory, then replaces the table file and the counter inside
 * allOrNothing.
 */
#include "RecordTableWrite.h"

#include "RecordFiles.h"
#include "RecordFilesBackup.h"
#include "formats/Error.h"
#include "formats/FileIo.h"

namespace vitaro::recordfiles {

void writeRecords(const QString& appDir, const QList<Record>& records)
{
    records::Table table;
    table.reserve(records.size());
    for (const Record& record : records)
        table << record.toRow();
    // Read before any write: a first line that is no number throws here, with both files
    // untouched.
    const Counter before = counterOrZero(appDir);
    allOrNothing(
        appDir,
        [&] {
            io::writeFileAtomic(tablePath(appDir), records::encodeTable(table)).orThrow();
            writeCount(appDir, before.lines, int(records.size()));
        },
        [] {});
}

} // namespace vitaro::recordfiles
