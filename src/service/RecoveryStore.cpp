#include "RecoveryStore.h"

#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/FileErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace vitaro {
namespace {

const QString kCopySuffix = QStringLiteral(".vtr");
const QString kNameSuffix = QStringLiteral(".name");
const QString kStageSuffix = QStringLiteral(".stage");
const QString kLockSuffix = QStringLiteral(".lock");
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

// The id a file of the recovery folder belongs to: "<id>.vtr", "<id>.name", "<id>.stage",
// "<id>.lock" and the temporary files ".<id>.vtr.tmp…" and ".<id>.name.tmp…" that a write of
// them makes; empty for any other name.
QString idOf(const QString& entry)
{
    const bool temporary = entry.startsWith(u'.');
    const QString rest = temporary ? entry.mid(1) : entry;
    const qsizetype dot = rest.indexOf(u'.');
    if (dot <= 0)
        return {};
    const QString id = rest.left(dot);
    const QString suffix = rest.mid(dot);
    const bool known = temporary ? (suffix.startsWith(kCopySuffix + QStringLiteral(".tmp")) ||
                                    suffix.startsWith(kNameSuffix + QStringLiteral(".tmp")))
                                 : (suffix == kCopySuffix || suffix == kNameSuffix ||
                                    suffix == kStageSuffix || suffix == kLockSuffix);
    return known && isCopyId(id) ? id : QString();
}

// Why a lock could not be taken, as a file failure.
QString lockFailure(const QString& path, QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::PermissionError:
        return fileerrors::fileFailure(fileerrors::Action::Create, path, EACCES);
    case QLockFile::LockFailedError:
        return fileerrors::fileFailure(fileerrors::Action::Create, path, EBUSY);
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return fileerrors::fileFailure(fileerrors::Action::Create, path, EIO);
}

QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

// A whole copy that the run which held paths left, if there is one: its copy, or else a
// staging folder with its side file (written only once the stage was whole), packed now.
std::optional<RecoveryCopy> leftCopy(const QString& id, const RecoveryPaths& paths)
{
    if (QFileInfo(paths.copy).isFile())
        return RecoveryCopy{id, paths.copy, readRecoveryName(paths.name), modified(paths.copy)};
    if (!QFileInfo(paths.stage).isDir() || !QFileInfo(paths.name).isFile())
        return std::nullopt;
    io::PrivateFiles privately;
    document::packTo(paths.stage, paths.copy);
    return RecoveryCopy{id, paths.copy, readRecoveryName(paths.name), modified(paths.name)};
}

} // namespace

QString readRecoveryName(const QString& path)
{
    // Only a regular file: a pipe or a device in its place would stall the read.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kMaxRecoveryNameBytes + 1);
    if (bytes.size() > kMaxRecoveryNameBytes)
        return {};
    return QString::fromUtf8(bytes);
}

// The side file first: a copy on disk always has the name that goes with it, and a stage
// with its side file is whole.
io::Result writeRecoveryCopy(const RecoverySnapshot& snapshot, const RecoveryPaths& paths)
{
    io::PrivateFiles privately;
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

// The stage first and the copy last: a removal cut short never leaves a stage with its side
// file and no copy, which the next start would take for a copy never packed; and once the
// copy is gone, so is everything else of it.
void removeRecoveryCopy(const RecoveryPaths& paths)
{
    removeTree(paths.stage);
    QFile::remove(paths.name);
    QFile::remove(paths.copy);
    const QFileInfo copy(paths.copy);
    const QFileInfo name(paths.name);
    QDir folder = copy.dir();
    const QStringList temporaries =
        folder.entryList({u'.' + copy.fileName() + QStringLiteral(".tmp*"),
                          u'.' + name.fileName() + QStringLiteral(".tmp*")},
                         QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& temporary : temporaries)
        folder.remove(temporary);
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
    return {stem + kCopySuffix, stem + kNameSuffix, stem + kStageSuffix, stem + kLockSuffix};
}

io::Result RecoveryStore::lockOwn()
{
    if (ownLock_ && ownLock_->isLocked())
        return io::Result::success();
    io::PrivateFiles privately;
    if (io::Result made = io::makeFolder(folder_); !made)
        return made;
    const QString path = ownPaths().lock;
    ownLock_ = lockFor(path);
    if (!ownLock_->tryLock(0))
        return io::Result::failure(lockFailure(path, ownLock_->error()));
    QFile::setPermissions(path, kOwnerOnly);
    return io::Result::success();
}

QList<RecoveryCopy> RecoveryStore::claimOrphans()
{
    QList<RecoveryCopy> found;
    const QDir dir(folder_);
    if (!QFileInfo(folder_).isDir())
        return found;
    // A folder an earlier version made is closed to others as well.
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSet<QString> ids;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString id = idOf(entry);
        if (!id.isEmpty() && id != ownId_ && !claimed_.count(id))
            ids.insert(id);
    }
    for (const QString& id : std::as_const(ids)) {
        const RecoveryPaths paths = pathsOf(id);
        auto lock = lockFor(paths.lock);
        // Taken only when no running copy holds it: a lock left by a dead process is stale.
        if (!lock->tryLock(0))
            continue;
        std::optional<RecoveryCopy> copy;
        try {
            copy = leftCopy(id, paths);
        } catch (const Error&) {
            // The stage could not be packed now (a full disk, say): kept for a later run.
            continue;
        }
        if (!copy) {
            // No whole sheet among what is left: it goes, and the lock with it.
            removeRecoveryCopy(paths);
            continue;
        }
        found.append(*copy);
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
