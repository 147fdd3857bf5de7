/*
 * Replaces files so that a reader sees either the old content or the new: bytes go to a temporary
 * file beside the target, are synced, and are then renamed over it. writeFileAtomic() does this in
 * one call; AtomicFile splits it into open() and commit(), with the temporary filled in between.
 * The guards PrivateFiles and ScratchFiles set thread-local flags that narrow permissions and skip
 * the sync. System errors come back as a Result with a message for the user.
 */
#include "FileIo.h"

#include "FileErrors.h"
#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vitaro::io {
namespace {

FaultInjector& injector()
{
    static FaultInjector fn;
    return fn;
}

bool injected(Step step, const QString& path)
{
    return injector() && injector()(step, path);
}

using fileerrors::Action;

thread_local bool privateFiles = false;
thread_local bool scratchFiles = false;

mode_t newFileMode()
{
    // open() still applies the umask: 0644 under 077 gives 0600.
    return privateFiles ? 0600 : 0644;
}

Result fail(Action action, const QString& path, int err)
{
    return Result::failure(fileerrors::fileFailure(action, path, err));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// A new, empty file next to target that no one else has.
Result createTemp(const QString& target, QString* tempPath, int* fd)
{
    const QFileInfo info(target);
    // The temporary name must fit where the target's own name just fits.
    QString stem = info.fileName();
    // 64 counts encoded bytes, 32 counts UTF-16 units. In UTF-8 the stem is then at most 96 bytes,
    // and with the dot, .tmp and up to seven base-36 digits the name has at most 108. Cutting at
    // 31 avoids splitting a surrogate pair.
    if (QFile::encodeName(stem).size() > 64)
        stem.truncate(stem.size() > 32 && stem[31].isHighSurrogate() ? 31 : 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // It must lie in the target's folder, since rename() does not cross file systems.
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + stem +
                                  QStringLiteral(".tmp") +
                                  QString::number(QRandomGenerator::global()->generate(), 36);
        if (injected(Step::Create, candidate))
            return fail(Action::Create, target, EIO);
        // O_EXCL makes open() fail on a name already in use, even by a symbolic link; only that
        // failure is worth another draw.
        const int f = ::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             newFileMode());
        if (f >= 0) {
            noteTemporaryFile(candidate);
            *tempPath = candidate;
            *fd = f;
            return Result::success();
        }
        if (errno != EEXIST)
            return fail(Action::Create, target, errno);
    }
    return fail(Action::Create, target, EEXIST);
}

// Failures name the target, the file the user knows; the injector is asked with the temporary.
Result writeAll(int fd, const QString& path, const QString& target, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (injected(Step::Write, path))
            return fail(Action::Write, target, ENOSPC);
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped. The
        // 1 MiB cap also lets the injector be asked between chunks.
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(Action::Write, target, errno);
        }
        p += n;
        left -= n;
    }
    return Result::success();
}

// Takes over fd: it is closed on each path out, so the caller must not close it again.
Result syncAndClose(int fd, const QString& path, const QString& target)
{
    // Without fsync() the content may be lost in a power failure even though the rename went
    // through.
    if (scratchFiles) {
        if (::close(fd) != 0)
            return fail(Action::Write, target, errno);
        return Result::success();
    }
    if (injected(Step::Sync, path)) {
        ::close(fd);
        return fail(Action::Write, target, EIO);
    }
    // Without this before the rename, a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(Action::Write, target, err);
    }
    if (::close(fd) != 0)
        return fail(Action::Write, target, errno);
    return Result::success();
}

Result renameOver(const QString& from, const QString& to)
{
    if (injected(Step::Rename, to))
        return fail(Action::Replace, to, EIO);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return fail(Action::Replace, to, errno);
    return Result::success();
}

} // namespace

void setFaultInjector(FaultInjector fn)
{
    injector() = std::move(fn);
}

Result writeFileAtomic(const QString& path, const QByteArray& bytes)
{
    QString temp;
    int fd = -1;
    if (Result r = createTemp(path, &temp, &fd); !r)
        return r;
    Result r = writeAll(fd, temp, path, bytes);
    if (!r) {
        ::close(fd);
    } else {
        // The new file takes the mode a fresh file would have, as a plain write would.
        r = syncAndClose(fd, temp, path);
    }
    if (r)
        r = renameOver(temp, path);
    if (!r)
        ::unlink(native(temp).constData());
    forgetTemporaryFile(temp);
    return r;
}

Result copyFile(const QString& src, const QString& dst)
{
    // The source is read whole before the target is touched, so src and dst may be the same file.
    // The copy gets a new file's mode, not the source's.
    const auto bytes = readFile(src);
    if (!bytes)
        return bytes.asFailure();
    return writeFileAtomic(dst, *bytes);
}

vitaro::Result<QByteArray> readFile(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(Action::Read, path, errno).asFailure();
    // Read straight into the array, sized by the file: a table of records is read several
    // times a command. A file that grows meanwhile is read on to its end all the same.
    QByteArray bytes;
    struct stat st {};
    qsizetype room = 1 << 16;
    // 1000 bytes give room for 1001: the first read takes 1000, the second returns 0 and nothing
    // is resized.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        room = qsizetype(st.st_size) + 1; // one more, so the end is seen without a resize
    qsizetype size = 0;
    bytes.resize(room);
    for (;;) {
        // read() with no room would return 0 and pass for the end of the file, so the array grows
        // first.
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + size, std::size_t(bytes.size() - size));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return fail(Action::Read, path, err).asFailure();
        }
        size += qsizetype(n);
    }
    ::close(fd);
    bytes.truncate(size);
    if (bytes.capacity() - size > 4096)
        bytes.squeeze(); // an empty file or one that was not regular: no room kept for nothing
    return bytes;
}

Result removeFile(const QString& path)
{
    if (injected(Step::Remove, path))
        return fail(Action::Remove, path, EACCES);
    if (::unlink(native(path).constData()) != 0)
        return fail(Action::Remove, path, errno);
    return Result::success();
}

Result removeEmptyDir(const QString& path)
{
    if (injected(Step::Remove, path))
        return fail(Action::Remove, path, EACCES);
    if (::rmdir(native(path).constData()) != 0)
        return fail(Action::Remove, path, errno);
    return Result::success();
}

Result makeFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    // The folders that are missing, the deepest first.
    QStringList missing;
    // With only /a present, /a/b/c gives /a/b, then /a/b/c: prepend puts the outermost first, as
    // mkdir() needs.
    for (QString at = clean; !QFileInfo(at).isDir(); at = QFileInfo(at).path()) {
        if (QFileInfo(at).path() == at)
            break;
        missing.prepend(at);
    }
    const mode_t mode = privateFiles ? 0700 : 0777;
    for (const QString& folder : std::as_const(missing)) {
        if (injected(Step::Create, folder))
            return fail(Action::CreateFolder, folder, EIO);
        // EEXIST is let through because another process may have made the folder meanwhile; the
        // stat() below catches a plain file of that name.
        if (::mkdir(native(folder).constData(), mode) != 0 && errno != EEXIST)
            return fail(Action::CreateFolder, folder, errno);
    }
    struct stat st {};
    if (::stat(native(clean).constData(), &st) != 0)
        return fail(Action::CreateFolder, clean, errno);
    if (!S_ISDIR(st.st_mode))
        return fail(Action::CreateFolder, clean, ENOTDIR);
    // mkdir() leaves out what the umask takes away; a private folder is set outright.
    if (privateFiles && (st.st_mode & 07777) != 0700 &&
        ::chmod(native(clean).constData(), 0700) != 0)
        return fail(Action::CreateFolder, clean, errno);
    return Result::success();
}

PrivateFiles::PrivateFiles() : outer_(privateFiles)
{
    // The destructor puts back the earlier value, so guards can nest.
    privateFiles = true;
}

PrivateFiles::~PrivateFiles()
{
    privateFiles = outer_;
}

ScratchFiles::ScratchFiles() : outer_(scratchFiles)
{
    scratchFiles = true;
}

ScratchFiles::~ScratchFiles()
{
    scratchFiles = outer_;
}

AtomicFile::AtomicFile(QString target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile()
{
    if (!committed_ && !temp_.isEmpty())
        ::unlink(native(temp_).constData());
    forgetTemporaryFile(temp_);
}

Result AtomicFile::open()
{
    // After a commit the temporary has become the target, so there is nothing to remove.
    if (!temp_.isEmpty() && !committed_)
        ::unlink(native(temp_).constData());
    forgetTemporaryFile(temp_);
    temp_.clear();
    committed_ = false;
    int fd = -1;
    Result r = createTemp(target_, &temp_, &fd);
    // Only the path is kept; commit() opens the file again to sync it.
    if (r)
        ::close(fd);
    return r;
}

Result AtomicFile::commit()
{
    if (temp_.isEmpty())
        return fail(Action::Create, target_, ENOENT);
    // fsync() flushes the file whichever descriptor wrote it, so read access is enough; writers
    // must have flushed their own buffers before.
    const int fd = ::open(native(temp_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(Action::Write, target_, errno);
    // A failure here or in the rename leaves committed_ false, so the destructor removes the
    // temporary.
    if (Result r = syncAndClose(fd, temp_, target_); !r)
        return r;
    if (Result r = renameOver(temp_, target_); !r)
        return r;
    forgetTemporaryFile(temp_);
    committed_ = true;
    return Result::success();
}

} // namespace vitaro::io
