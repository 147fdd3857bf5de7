/*
 * Keeps the names of what the run must delete in static slots of plain bytes, so that the cleanup
 * can run in a signal handler. The note functions do the work that allocates, encoding each name
 * ahead of time, and publish it through the slot's atomic state; removeLeftovers() reads only
 * slots whose state is 2. The folder is emptied through open descriptors rather than paths, so no
 * path has to be built on the way down.
 */
#include "Leftovers.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace vitaro::io {
namespace {

// One name; state: 0 free, 1 being written, 2 kept.
struct Slot {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};

std::array<Slot, 12> g_temporaries;
Slot g_folder;
Slot g_lock;

// Moving state from 0 to 1 claims the slot for one thread, and 2 is stored only once the bytes are
// in place, so a handler that interrupts the copy passes the slot over. A name that would not fit
// with its terminating zero is refused.
bool keep(Slot& slot, const QByteArray& name)
{
    int expected = 0;
    if (name.isEmpty() || name.size() >= PATH_MAX ||
        !slot.state.compare_exchange_strong(expected, 1))
        return false;
    std::memcpy(slot.path, name.constData(), std::size_t(name.size()) + 1);
    slot.state.store(2);
    return true;
}

void replace(Slot& slot, const QString& name)
{
    // keep() takes only a free slot, so the old name goes first; an empty new name then just
    // leaves the slot free.
    slot.state.store(0);
    keep(slot, QFile::encodeName(name));
}

// Each level holds a 4096-byte buffer on the stack and an open descriptor; this bounds both.
constexpr int kDeepest = 64;

// Empties the folder open as fd. Entries are listed afresh after each batch of removals,
// since removing while reading a listing may skip names.
void removeContents(int fd, int depth)
{
    alignas(8) char buffer[4096];
    for (int pass = 0; pass < 100000; ++pass) {
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return;
        const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        bool removed = false;
        for (long at = 0; at < n;) {
            // The system call's records have the layout of glibc's dirent64.
            const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += e->d_reclen;
            const char* name = e->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            struct stat st {};
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(st.st_mode) && depth < kDeepest) {
                // O_NOFOLLOW makes the open fail if the name has become a link since fstatat()
                // looked at it.
                const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) {
                    removeContents(sub, depth + 1);
                    ::close(sub);
                }
                removed |= ::unlinkat(fd, name, AT_REMOVEDIR) == 0;
            } else {
                removed |= ::unlinkat(fd, name, 0) == 0;
            }
        }
        // Without progress the next pass would meet the same entries again.
        if (!removed)
            return;
    }
}

} // namespace

void noteWorkingFolder(const QString& folder, const QString& lock)
{
    // cleanPath() drops a trailing slash, with which open() would follow a link at this name in
    // spite of O_NOFOLLOW.
    replace(g_folder, folder.isEmpty() ? folder : QDir::cleanPath(folder));
    replace(g_lock, lock);
}

void noteTemporaryFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (Slot& slot : g_temporaries)
        if (keep(slot, name))
            return;
}

void forgetTemporaryFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (Slot& slot : g_temporaries)
        if (slot.state.load() == 2 && name == slot.path)
            slot.state.store(0);
}

void removeLeftovers() noexcept
{
    for (Slot& slot : g_temporaries)
        if (slot.state.load() == 2)
            ::unlink(slot.path);
    if (g_folder.state.load() == 2) {
        const int fd = ::open(g_folder.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            removeContents(fd, 0);
            ::close(fd);
        }
        ::rmdir(g_folder.path);
    }
    if (g_lock.state.load() == 2)
        ::unlink(g_lock.path);
}

} // namespace vitaro::io
