#include "WorkingFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace vitaro {
namespace {

// More copies than anyone runs at once; past it the folder is used without a lock.
constexpr int kMaxCopies = 64;

bool canWriteIn(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return false;
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

QString folderName(int copy)
{
    return copy == 1 ? QStringLiteral("temp") : QStringLiteral("temp-") + QString::number(copy);
}

// An installed program lives in a "bin" folder shared with other programs (/usr/bin,
// /usr/local/bin, ~/.local/bin): its working folder is never put there, even when the
// folder can be written (as root can).
bool isInstalledProgramFolder(const QString& programDir)
{
    return !programDir.isEmpty() && QFileInfo(QDir::cleanPath(programDir)).fileName() == u"bin";
}

QString withSlash(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

WorkingFolder::WorkingFolder(QString path, std::unique_ptr<QLockFile> lock)
    : path_(std::move(path)), lock_(std::move(lock))
{
}

WorkingFolder::~WorkingFolder() = default;

bool WorkingFolder::isLocked() const
{
    return lock_ && lock_->isLocked();
}

void WorkingFolder::release()
{
    lock_.reset();
}

QString WorkingFolder::defaultUserDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::unique_ptr<WorkingFolder> WorkingFolder::acquire(const QString& programDir,
                                                      const QString& userDataDir,
                                                      const WritableCheck& writable)
{
    const WritableCheck check = writable ? writable : WritableCheck(canWriteIn);
    const QString userDir = userDataDir.isEmpty() ? defaultUserDataDir() : userDataDir;
    const QStringList bases = isInstalledProgramFolder(programDir) ? QStringList{userDir}
                                                                   : QStringList{programDir, userDir};
    for (const QString& base : bases) {
        if (base.isEmpty() || !check(base))
            continue;
        const QString root = withSlash(base);
        for (int copy = 1; copy <= kMaxCopies; ++copy) {
            const QString name = folderName(copy);
            auto lock = std::make_unique<QLockFile>(root + name + QStringLiteral(".lock"));
            // Age alone never makes a lock stale: only the death of its owner does.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0))
                return std::unique_ptr<WorkingFolder>(
                    new WorkingFolder(root + name + u'/', std::move(lock)));
            if (lock->error() != QLockFile::LockFailedError)
                break; // no lock can be made here: try the next base
        }
    }
    // Nowhere to lock: the first choice unlocked; New reports what cannot be written.
    return std::unique_ptr<WorkingFolder>(
        new WorkingFolder(withSlash(bases.first()) + folderName(1) + u'/', nullptr));
}

} // namespace vitaro
