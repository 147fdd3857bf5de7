#include "RecordHistory.h"

#include "sheet/RecordFiles.h"
#include "sheet/RecordFilesBackup.h"
#include "formats/Error.h"
#include "formats/FileIo.h"

#include <QHash>

#include <array>

namespace vitaro {
namespace {

// A step knows the table it applies to by this digest: its size and two 64-bit hashes of
// different seeds. It tells the table a step left from one changed behind its back, which
// needs no cryptographic hash: Qt's hash of bytes takes 0.2 ms for the 4 MB table of 20,000
// records where BLAKE2b took 8, twice for every record command.
QByteArray hashOf(const QByteArray& bytes)
{
    const std::array<quint64, 3> digest{
        quint64(bytes.size()),
        quint64(qHashBits(bytes.constData(), std::size_t(bytes.size()), 0x9e3779b97f4a7c15ULL)),
        quint64(qHashBits(bytes.constData(), std::size_t(bytes.size()), 0xc2b2ae3d27d4eb4fULL))};
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(sizeof digest));
}

void writeOrThrow(const QString& path, const QByteArray& bytes)
{
    if (const io::Result r = io::writeFileAtomic(path, bytes); !r)
        throw Error(r.reason);
}

} // namespace

std::optional<RecordFilesState> readRecordFiles(const QString& appDir)
{
    auto table = io::readFile(recordfiles::tablePath(appDir));
    auto counter = io::readFile(recordfiles::counterPath(appDir));
    if (!table || !counter)
        return std::nullopt;
    return RecordFilesState{*std::move(table), *std::move(counter)};
}

RecordHistory::RecordHistory(QObject* parent) : QObject(parent) {}

void RecordHistory::add(const RecordFilesState& before, const RecordView& viewBefore,
                        const RecordFilesState& after, const RecordView& viewAfter)
{
    Step step{{hashOf(before.table), before.counter, viewBefore},
              {hashOf(after.table), after.counter, viewAfter},
              FileDelta::between(after.table, before.table),
              FileDelta::between(before.table, after.table),
              0};
    step.bytes = step.backward.storedBytes() + step.forward.storedBytes() +
                 viewBefore.storedBytes() + viewAfter.storedBytes() + before.counter.size() +
                 after.counter.size() + 2 * step.before.tableHash.size();
    undone_.clear();
    bytes_ = 0;
    for (const Step& kept : done_)
        bytes_ += kept.bytes;
    bytes_ += step.bytes;
    done_.push_back(std::move(step));
    dropOldestPastLimits();
    Q_EMIT changed();
}

void RecordHistory::clear()
{
    const bool had = !done_.empty() || !undone_.empty();
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    if (had)
        Q_EMIT changed();
}

void RecordHistory::dropOldestPastLimits()
{
    while (done_.size() > std::size_t(kDepth) || (done_.size() > 1 && bytes_ > kByteBudget)) {
        bytes_ -= done_.front().bytes;
        done_.pop_front();
    }
}

RecordView RecordHistory::undo(const QString& appDir)
{
    if (done_.empty())
        throw Error(QStringLiteral("元に戻す操作がありません。"));
    move(done_, undone_, appDir, true);
    return undone_.back().before.view;
}

RecordView RecordHistory::redo(const QString& appDir)
{
    if (undone_.empty())
        throw Error(QStringLiteral("やり直す操作がありません。"));
    move(undone_, done_, appDir, false);
    return done_.back().after.view;
}

// Writes the last step of from (backwards or forwards) to the files, then moves it to to.
void RecordHistory::move(std::deque<Step>& from, std::deque<Step>& to, const QString& appDir,
                         bool back)
{
    const Step& step = from.back();
    const State& expected = back ? step.after : step.before;
    const State& wanted = back ? step.before : step.after;
    const auto now = readRecordFiles(appDir);
    if (!now)
        throw Error(QStringLiteral("経歴のファイルを読めないため、元に戻す・やり直しができません。"));
    std::optional<QByteArray> table;
    if (hashOf(now->table) == expected.tableHash && now->counter == expected.counter)
        table = (back ? step.backward : step.forward).applyTo(now->table);
    if (!table || hashOf(*table) != wanted.tableHash) {
        // Something else changed the files since: no step fits them any more.
        clear();
        throw Error(QStringLiteral(
            "経歴のファイルが操作の後で変わっているため、元に戻す・やり直しの履歴を消しました。"));
    }
    allOrNothing(
        appDir,
        [&] {
            writeOrThrow(recordfiles::tablePath(appDir), *table);
            writeOrThrow(recordfiles::counterPath(appDir), wanted.counter);
        },
        [] {});
    to.push_back(std::move(from.back()));
    from.pop_back();
    Q_EMIT changed();
}

} // namespace vitaro
