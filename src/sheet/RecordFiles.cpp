/*
 * Reads the record table and the counter file of a working folder and keeps the count in step with
 * the rows. Table reads stream field by field to a callback, so neither counting nor visiting
 * builds the whole table. The count functions differ in what they do with a missing or unreadable
 * counter, so a caller picks one by the failure it can accept.
 */
#include "RecordFiles.h"

#include "RecordFilesBackup.h"
#include "formats/CounterFile.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/FileIo.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"
#include "formats/TextCodec.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <limits>

namespace vitaro::recordfiles {

QString tablePath(const QString& appDir)
{
    // Nothing is put between folder and name, so appDir has to bring its closing slash.
    return appDir + document::kRecordTable.toString();
}

QString counterPath(const QString& appDir)
{
    return appDir + document::kCounter.toString();
}

QString tableName()
{
    QString name = document::kRecordTable.toString();
    // sizeof counts the terminating zero, hence the -1: four characters go.
    name.chop(qsizetype(sizeof(".csv") - 1));
    return name;
}

namespace {

// Every field of the table in reading order, one at a time; nothing when there is no table.
void forEachTableField(const QString& appDir, const records::FieldSink& sink)
{
    const QString path = tablePath(appDir);
    if (!QFileInfo::exists(path))
        return;
    QString text;
    {
        const auto bytes = io::readFile(path);
        if (!bytes)
            throw Error(bytes.reason);
        text = text::decode(*bytes).text;
    }
    records::forEachField(text, sink);
}

} // namespace

// A row is complete only when a field of the next one arrives, so visit runs then, and once more
// at the end for the last row. The same row object is refilled each time; a visitor must copy what
// it wants to keep. Fields past kFieldCount are dropped, and short rows stay short.
void forEachTableRow(const QString& appDir, const std::function<void(const records::Row&)>& visit)
{
    records::Row row;
    qsizetype current = -1;
    forEachTableField(appDir, [&](qsizetype r, qsizetype column, QString&& field) {
        if (r != current) {
            if (current >= 0)
                visit(row);
            row.clear();
            current = r;
        }
        if (column < records::kFieldCount)
            row.append(std::move(field));
    });
    if (current >= 0)
        visit(row);
}

int tableRecordCount(const QString& appDir)
{
    // Field by field: a table of many empty fields is counted without holding them all.
    qsizetype rows = 0;
    // Empty rows at the end do not count, but those before a filled one do: text in rows 0 and 2
    // alone gives 3.
    forEachTableField(appDir, [&rows](qsizetype row, qsizetype, QString&& field) {
        if (!field.isEmpty())
            rows = row + 1;
    });
    return int(std::min<qsizetype>(rows, std::numeric_limits<int>::max()));
}

Counter counterOrZero(const QString& appDir)
{
    const counter::Reading r = counter::read(counterPath(appDir));
    return r.lines ? Counter{*r.lines, r.countOrThrow()} : Counter{{QStringLiteral("0")}, 0};
}

int countOrZero(const QString& appDir)
{
    return counterOrZero(appDir).count;
}

int countMissingAsZero(const QString& appDir)
{
    const counter::Reading r = counter::read(counterPath(appDir));
    // Only a missing file counts as 0 here; one that exists without readable lines goes to
    // readCount as an empty list.
    return r.exists ? counter::readCount(r.lines.value_or(QStringList{})) : 0;
}

int countOrThrow(const QString& appDir)
{
    return counter::read(counterPath(appDir)).countOrThrow();
}

std::optional<int> countIfValid(const QString& appDir)
{
    return counter::read(counterPath(appDir)).count;
}

void writeCount(const QString& appDir, const QStringList& lines, int count)
{
    if (const io::Result r =
            lines::writeLinesFile(counterPath(appDir), counter::withCount(lines, count));
        !r)
        throw Error(r.reason);
}

std::optional<CounterRepair> agreeCounterWithTable(const QString& appDir)
{
    const int records = tableRecordCount(appDir);
    const counter::Reading counted = counter::read(counterPath(appDir));
    // The table decides. A counter without a valid count compares unequal to any number, so it is
    // rewritten as well.
    if (counted.count == records)
        return std::nullopt;
    writeCount(appDir, counted.lines.value_or(QStringList{}), records);
    return CounterRepair{counted.count, records};
}

ResetResult resetToEmpty(const QString& appDir)
{
    const QString table = tablePath(appDir);
    // Taken before the table is touched, so that restore() has the old state to bring back.
    const RecordFilesBackup backup(appDir);
    ResetResult result;
    result.tableEmptied = bool(io::writeFileAtomic(table, QByteArray()));
    std::optional<qsizetype> held = 0;
    if (!result.tableEmptied) {
        const auto bytes = io::readFile(table);
        // The table could not be emptied, so the counter is to name the rows still in it. If they
        // cannot be read either, held is empty and the counter is left alone.
        held = bytes ? std::optional(records::decodeTable(*bytes, 0).size()) : std::nullopt;
    }
    result.counterWritten =
        held && lines::writeLinesFile(counterPath(appDir), counter::withCount({}, int(*held)));
    // An emptied table beside an old counter would disagree, so both go back; a table that was not
    // emptied needs no restoring.
    if (!result.counterWritten && result.tableEmptied)
        backup.restore();
    return result;
}

} // namespace vitaro::recordfiles
