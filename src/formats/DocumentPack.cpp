/*
 * Builds a ZIP archive in memory from the regular files under a folder and can then put it on disk
 * in one step. pack() lists the files, opens a minizip handle whose file functions act on a
 * MemoryArchive, and adds the files one at a time; the bytes are complete only once that handle is
 * closed. minizip reports failures as return codes, which zipError() and packError() turn into
 * errors with a message for the user.
 */
#include "Document.h"

#include "Error.h"
#include "FileErrors.h"
#include "FileIo.h"

#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace vitaro::document {
namespace {

namespace fs = std::filesystem;

constexpr uLong kUtf8NameFlag = 0x0800;
// Unix host, so readers take the file mode from the high half of the external attributes.
constexpr uLong kVersionMadeBy = (3 << 8) | 20;
// minizip takes at most this much per write call.
constexpr qsizetype kWriteChunk = qsizetype(1) << 24;

Error packError(const QString& why)
{
    return Error(fileerrors::documentNotWritten(why));
}

Error zipError(const QString& entryName, int code)
{
    return packError(fileerrors::zipWriteFailed(entryName, code));
}

// The archive being written: a growing byte array that minizip writes, seeks and reads
// through the callbacks below (it seeks back to fill in each entry's sizes and CRC).
struct MemoryArchive {
    QByteArray bytes;
    // May lie past the end of bytes after a seek: a read there yields 0 bytes, and a write first
    // fills the gap with zeros.
    qint64 pos = 0;
};

// opaque is the MemoryArchive set in memoryFunctions(); returned as the stream, it reaches the
// other callbacks as their stream argument.
voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* a = static_cast<MemoryArchive*>(stream);
    const qint64 n = std::clamp<qint64>(a->bytes.size() - a->pos, 0, qint64(size));
    if (n > 0)
        std::memcpy(buf, a->bytes.constData() + a->pos, size_t(n));
    a->pos += n;
    return uLong(n);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    auto* a = static_cast<MemoryArchive*>(stream);
    const qint64 end = a->pos + qint64(size);
    // Only a write that ends past the array grows it, so sizes filled in later overwrite in place.
    // With 100 bytes and pos 90, writing 20 gives end 110 and adds 10 bytes.
    if (end > a->bytes.size())
        a->bytes.resize(end, '\0');
    if (size > 0)
        std::memcpy(a->bytes.data() + a->pos, buf, size);
    a->pos = end;
    return size;
}

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<MemoryArchive*>(stream)->pos);
}

long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* a = static_cast<MemoryArchive*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = a->pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = a->bytes.size();
    const qint64 to = base + qint64(offset);
    if (to < 0)
        return -1;
    a->pos = to;
    return 0;
}

// Nothing to release: the array belongs to pack(), which still needs it after the close.
int ZCALLBACK memoryClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

zlib_filefunc64_def memoryFunctions(MemoryArchive* archive)
{
    zlib_filefunc64_def f{};
    f.zopen64_file = memoryOpen;
    f.zread_file = memoryRead;
    f.zwrite_file = memoryWrite;
    f.ztell64_file = memoryTell;
    f.zseek64_file = memorySeek;
    f.zclose_file = memoryClose;
    f.zerror_file = memoryError;
    f.opaque = archive;
    return f;
}

// Closes the archive when an exception leaves pack(). On the normal path the handle is released
// first, because a deleter could not report the result of zipClose.
struct ZipCloser {
    void operator()(zipFile zf) const { zipClose(zf, nullptr); }
};
using ZipHandle = std::unique_ptr<std::remove_pointer_t<zipFile>, ZipCloser>;

// A DOS date holds 1980 to 2107 only; outside that it would be garbage.
QDateTime dosRange(QDateTime t)
{
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    if (!t.isValid())
        return first;
    // The bounds are local times and a DOS date carries no time zone, so the value is made local
    // before it is compared and split.
    t = t.toLocalTime();
    return std::clamp(t, first, last);
}

// The entry's time, in both of minizip's forms (it uses dosDate when that is set).
void setTime(zip_fileinfo& info, const QDateTime& lastWrite)
{
    const QDateTime t = dosRange(lastWrite);
    const QDate d = t.date();
    const QTime c = t.time();
    info.tmz_date.tm_year = uInt(d.year());
    // tm_mon counts from 0, while the month packed into dosDate below counts from 1.
    info.tmz_date.tm_mon = uInt(d.month() - 1);
    info.tmz_date.tm_mday = uInt(d.day());
    info.tmz_date.tm_hour = uInt(c.hour());
    info.tmz_date.tm_min = uInt(c.minute());
    info.tmz_date.tm_sec = uInt(c.second());
    // Seconds are stored halved to fit five bits: 2024-03-05 10:20:31 packs as 44, 3, 5, 10, 20,
    // 15 and reads back as 10:20:30.
    info.dosDate = uLong(d.year() - 1980) << 25 | uLong(d.month()) << 21 | uLong(d.day()) << 16 |
                   uLong(c.hour()) << 11 | uLong(c.minute()) << 5 | uLong(c.second() / 2);
}

fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Regular files under folder, as names relative to it with "/" between parts. Symbolic links,
// fifos and devices are left out; linked folders are not entered.
QStringList regularFiles(const QString& folder)
{
    const fs::path root = nativePath(folder);
    QStringList names;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code statError;
        // symlink_status looks at the link itself; status would follow it and let a link to a file
        // pass as a regular one.
        if (fs::is_regular_file(it->symlink_status(statError)))
            names.append(QFile::decodeName(
                QByteArray::fromStdString(it->path().lexically_relative(root).generic_string())));
    }
    // An error also ends the loop, so this test tells a broken walk from a finished one; without
    // it a partial list would be packed as if whole.
    if (ec)
        throw packError(fileerrors::folderNotListed(folder, ec.value()));
    // Directory order is unspecified; sorting makes the entry order depend on the names alone.
    std::sort(names.begin(), names.end());
    return names;
}

void addEntry(zipFile zf, const QString& name, const QString& path)
{
    const auto bytes = io::readFile(path);
    if (!bytes)
        throw packError(bytes.reason);
    zip_fileinfo info{};
    setTime(info, QFileInfo(path).lastModified());
    std::error_code ec;
    const auto mode = uLong(fs::status(nativePath(path), ec).permissions() & fs::perms::mask);
    // File type and permissions go into the high 16 bits, as kVersionMadeBy announces. If the
    // status could not be read, mode holds no real permissions and 0644 is used.
    info.external_fa = (uLong(S_IFREG) | (ec ? 0644 : mode)) << 16;
    const QByteArray utf8 = name.toUtf8();
    // The name is UTF-8 and flagged so on every entry, plain ASCII names too.
    int rc = zipOpenNewFileInZip4_64(zf, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy,
                                     kUtf8NameFlag, bytes->size() >= 0xffffffffLL);
    if (rc != ZIP_OK)
        throw zipError(name, rc);
    // A file of 40000000 bytes goes in as two chunks of 16777216 and one of 6445568. An empty file
    // skips the loop and still gets its entry.
    for (qsizetype at = 0; at < bytes->size() && rc == ZIP_OK; at += kWriteChunk) {
        const qsizetype n = std::min(kWriteChunk, bytes->size() - at);
        rc = zipWriteInFileInZip(zf, bytes->constData() + at, unsigned(n));
    }
    if (rc != ZIP_OK)
        throw zipError(name, rc);
    if (const int closed = zipCloseFileInZip(zf); closed != ZIP_OK)
        throw zipError(name, closed);
}

} // namespace

QByteArray pack(const QString& folder)
{
    const QFileInfo dir(folder);
    if (!dir.isDir())
        throw packError(fileerrors::folderMissing(folder));
    const QStringList names = regularFiles(folder);
    // archive and functions are declared before zip so that they outlive it: on an exception the
    // closer still writes through them.
    MemoryArchive archive;
    zlib_filefunc64_def functions = memoryFunctions(&archive);
    ZipHandle zip(zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions));
    if (!zip)
        throw zipError({}, ZIP_INTERNALERROR);
    for (const QString& name : names)
        addEntry(zip.get(), name, dir.absoluteFilePath() + u'/' + name);
    // release() keeps the closer from closing a second time. zipClose writes the central
    // directory, so archive.bytes must not be taken before it succeeds.
    if (const int rc = zipClose(zip.release(), nullptr); rc != ZIP_OK)
        throw zipError({}, rc);
    return archive.bytes;
}

void packTo(const QString& folder, const QString& zipPath)
{
    // The whole archive is built before zipPath is touched, so an error while packing leaves the
    // file there as it was.
    const QByteArray bytes = pack(folder);
    if (const io::Result r = io::writeFileAtomic(zipPath, bytes); !r)
        throw packError(r.reason);
}

} // namespace vitaro::document
