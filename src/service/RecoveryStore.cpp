#include "RecoveryStore.h"

#include "formats/Document.h"
#include "formats/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace vitaro {
namespace {

const QString kCopySuffix = QStringLiteral(".vtr");

// Only names this program makes are taken for copies: a document a user put here is left
// alone.
bool isCopyId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+-[0-9]+$"));
    return pattern.match(id).hasMatch();
}

std::unique_ptr<QLockFile> lockFor(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock stale: only the death of its owner does.
    lock->setStaleLockTime(0);
    return lock;
}

void removeTree(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), ec);
}

} // namespace

// The side file first: a copy on disk always has the name that goes with it.
io::Result writeRecoveryCopy(const RecoverySnapshot& snapshot, const RecoveryPaths& paths)
{
    const QStringList failed =
        sheetdoc::stageDocumentIn(snapshot.sheet, snapshot.files, paths.stage);
    if (!failed.isEmpty())
        return io::Result::failure(failed.first());
    if (io::Result named = io::writeFileAtomic(paths.name, snapshot.documentFile.toUtf8()); !named)
        return named;
    try {
        document::packTo(paths.stage, paths.copy);
    } catch (const Error& e) {
        return io::Result::failure(e.message());
    }
    return io::Result::success();
}

void removeRecoveryCopy(const RecoveryPaths& paths)
{
    QFile::remove(paths.copy);
    QFile::remove(paths.name);
    removeTree(paths.stage);
}

RecoveryStore::RecoveryStore(QString folder, QString ownId)
    : folder_(QDir::cleanPath(folder)), ownId_(std::move(ownId))
{
    if (ownId_.isEmpty()) {
        // The start time in milliseconds, one later than the last for stores made within
        // the same millisecond (tests run several in one process).
        static std::atomic<qint64> last{0};
        qint64 start = QDateTime::currentMSecsSinceEpoch();
        qint64 before = last.load();
        while (!last.compare_exchange_weak(before, std::max(start, before + 1))) {
        }
        start = std::max(start, before + 1);
        ownId_ = QString::number(QCoreApplication::applicationPid()) + u'-' + QString::number(start);
    }
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Vitaro/recovery");
}

RecoveryPaths RecoveryStore::pathsOf(const QString& id) const
{
    const QString stem = folder_ + u'/' + id;
    return {stem + kCopySuffix, stem + QStringLiteral(".name"), stem + QStringLiteral(".stage"),
            stem + QStringLiteral(".lock")};
}

bool RecoveryStore::lockOwn()
{
    if (ownLock_)
        return ownLock_->isLocked();
    if (!QDir().mkpath(folder_))
        return false;
    ownLock_ = lockFor(ownPaths().lock);
    return ownLock_->tryLock(0);
}

QList<RecoveryCopy> RecoveryStore::claimOrphans()
{
    QList<RecoveryCopy> found;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QString id = file.completeBaseName();
        if (!isCopyId(id) || id == ownId_ || claimed_.count(id))
            continue;
        const RecoveryPaths paths = pathsOf(id);
        auto lock = lockFor(paths.lock);
        // Taken only when no running copy holds it: a lock left by a dead process is stale.
        if (!lock->tryLock(0))
            continue;
        const auto name = io::readFile(paths.name);
        found.append({id, paths.copy, name ? QString::fromUtf8(*name) : QString(),
                      file.lastModified()});
        claimed_.emplace(id, std::move(lock));
    }
    std::stable_sort(found.begin(), found.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.written > b.written;
    });
    return found;
}

bool RecoveryStore::adopt(const QString& id)
{
    const auto it = claimed_.find(id);
    if (it == claimed_.end())
        return false;
    removeOwn();
    ownLock_ = std::move(it->second);
    claimed_.erase(it);
    ownId_ = id;
    return true;
}

void RecoveryStore::removeOwn()
{
    removeRecoveryCopy(ownPaths());
}

void RecoveryStore::releaseOwn()
{
    ownLock_.reset();
}

void RecoveryStore::removeClaimed()
{
    for (auto& [id, lock] : claimed_) {
        removeRecoveryCopy(pathsOf(id));
        lock.reset(); // unlocking removes the lock file
    }
    claimed_.clear();
}

void RecoveryStore::releaseClaimed()
{
    claimed_.clear();
}

} // namespace vitaro
