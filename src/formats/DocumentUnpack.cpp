#include "Document.h"

#include "Error.h"
#include "FileErrors.h"
#include "FileIo.h"
#include "TextCodec.h"
#include "ZipDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <minizip/unzip.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace vitaro::document {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long kUtf8NameFlag = 0x0800;
constexpr unsigned long kEncryptedFlag = 0x0001;

Error damaged(const QString& zipPath)
{
    return Error(fileerrors::documentDamaged(zipPath));
}

Error tooMany(const QString& zipPath)
{
    return Error(fileerrors::documentTooManyEntries(zipPath));
}

Error tooBig(const QString& zipPath)
{
    return Error(fileerrors::documentTooLarge(zipPath));
}

// The rows of a record table, counted in its bytes: in code page 932 and in UTF-8 a quote,
// a CR and an LF are never part of another character, so no decoding is needed.
qint64 tableRows(const QByteArray& data)
{
    qint64 rows = 0;
    bool quoted = false;
    bool rowOpen = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            ++rows;
            rowOpen = false;
            continue;
        }
        rowOpen = true;
    }
    return rows + (rowOpen ? 1 : 0);
}

// The compression methods a reader meets in the wild, by their number in the ZIP format.
struct Method {
    unsigned long number;
    const char* name;
};
constexpr Method kMethods[] = {{1, "Shrink"}, {6, "Implode"}, {9, "Deflate64"},
                               {12, "bzip2"}, {14, "LZMA"},   {93, "Zstandard"},
                               {95, "XZ"},    {98, "PPMd"},   {99, "AES"}};

QString methodName(unsigned long number)
{
    for (const Method& m : kMethods)
        if (m.number == number)
            return QString::fromLatin1(m.name);
    return QStringLiteral("方式 %1").arg(number);
}

Error unknownMethod(const QString& zipPath, const QString& name, unsigned long method)
{
    return Error(
        QStringLiteral(
            "経歴書ファイルを読み込めません（%1 は対応していない圧縮形式 %2 で圧縮されています）：")
            .arg(name, methodName(method)) +
        QDir::toNativeSeparators(zipPath));
}

Error notWritten(const QString& why)
{
    return Error(fileerrors::documentNotUnpacked(why));
}

// Names flagged UTF-8 are UTF-8; unflagged ones are UTF-8 when they read as such (most tools
// other than Windows' own), else code page 932 (archives made on Japanese Windows).
QString decodeName(const QByteArray& raw, unsigned long flag)
{
    if (flag & kUtf8NameFlag)
        return QString::fromUtf8(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(raw);
    return utf8.hasError() ? text::decodeCp932(raw) : name;
}

bool isSymlinkEntry(const unz_file_info64& info)
{
    // Unix tools keep the file mode in the high half of the external attributes.
    return ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Whether writing name under base would meet a symbolic link, a file where a folder is
// needed or a folder where the file goes. Only looks; nothing is created.
bool clashesOnDisk(const QString& base, const QString& name)
{
    const QStringList steps = name.split(u'/');
    QString path = base;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        path += u'/' + steps[i];
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(nativePath(path), ec);
        if (st.type() == fs::file_type::not_found)
            return false;
        // Steps before the last must be real folders; the last must not be one.
        const bool last = i + 1 == steps.size();
        if (ec || last == (st.type() == fs::file_type::directory))
            return true;
    }
    return false;
}

// The entries to write, kept in memory until the whole archive has been read.
class Plan {
public:
    Plan(QString zipPath, QString base, const Limits& limits)
        : zipPath_(std::move(zipPath)), base_(std::move(base)), limits_(limits) {}

    // Whether the entry named so can be taken; records it as skipped when not.
    bool accept(const QString& name, bool symlink)
    {
        if (symlink || !isSafeEntryName(name) || clashes(name)) {
            report_.skipped.append(name);
            return false;
        }
        return true;
    }

    // Starts the entry named so: checks what its header declares against its limits.
    void checkDeclared(const QString& name, quint64 packed, quint64 unpacked)
    {
        entryLimit_ = limits_.entryLimit(name);
        if (unpacked > quint64(entryLimit_) || unpacked > quint64(limits_.maxTotalSize - total_))
            throw tooBig(zipPath_);
        checkRatio(packed, unpacked);
    }

    // Counts bytes as they are inflated, so an entry that says it is small cannot grow big.
    void grow(qint64 entrySize, qint64 more, quint64 packed)
    {
        total_ += more;
        if (entrySize > entryLimit_ || total_ > limits_.maxTotalSize)
            throw tooBig(zipPath_);
        checkRatio(packed, quint64(entrySize));
    }

    qint64 roomFor(qint64 entrySize) const
    {
        // At most one byte beyond either limit is ever read.
        return std::min(entryLimit_ - entrySize, limits_.maxTotalSize - total_) + 1;
    }

    void add(const QString& name, QByteArray data)
    {
        if (name == kRecordTable && tableRows(data) > limits_.maxRecords)
            throw Error(fileerrors::documentTooManyRecords(zipPath_, limits_.maxRecords));
        if (const auto it = index_.constFind(name); it != index_.constEnd()) {
            files_[*it].second = std::move(data);
            return;
        }
        index_.insert(name, files_.size());
        files_.append({name, std::move(data)});
        QString folder = name;
        for (qsizetype slash = folder.lastIndexOf(u'/'); slash > 0;
             slash = folder.lastIndexOf(u'/')) {
            folder.truncate(slash);
            folders_.insert(folder);
        }
    }

    UnpackReport write();

private:
    bool clashes(const QString& name) const
    {
        if (index_.contains(name))
            return false; // a later entry of the same name replaces the earlier one
        if (folders_.contains(name))
            return true;
        for (qsizetype slash = name.indexOf(u'/'); slash > 0;
             slash = name.indexOf(u'/', slash + 1)) {
            if (index_.contains(name.left(slash)))
                return true;
        }
        return clashesOnDisk(base_, name);
    }

    void checkRatio(quint64 packed, quint64 unpacked) const
    {
        if (unpacked > quint64(limits_.ratioCheckFrom) &&
            unpacked / std::max<quint64>(packed, 1) > quint64(limits_.maxRatio))
            throw tooBig(zipPath_);
    }

    QString zipPath_;
    QString base_;
    Limits limits_;
    qint64 entryLimit_ = 0; // of the entry being read
    qint64 total_ = 0;
    QList<std::pair<QString, QByteArray>> files_;
    QHash<QString, qsizetype> index_;
    QSet<QString> folders_;
    UnpackReport report_;
};

UnpackReport Plan::write()
{
    if (!QDir().mkpath(base_))
        throw notWritten(fileerrors::folderNotCreated(base_));
    const QString root = QFileInfo(base_).canonicalFilePath();
    for (const auto& [name, data] : files_) {
        const qsizetype slash = name.lastIndexOf(u'/');
        QString parent = root;
        if (slash > 0) {
            if (!QDir(root).mkpath(name.left(slash)))
                throw notWritten(fileerrors::folderNotCreated(root + u'/' + name.left(slash)));
            parent = QFileInfo(root + u'/' + name.left(slash)).canonicalFilePath();
        }
        // The folder the file lands in, links resolved, must still be inside the target.
        if (parent != root && !parent.startsWith(root + u'/')) {
            report_.skipped.append(name);
            continue;
        }
        const QString path = parent + u'/' + name.mid(slash + 1);
        if (const io::Result r = io::writeFileAtomic(path, data); !r)
            throw notWritten(r.reason);
        report_.written.append(name);
    }
    return report_;
}

// An archive of no entries is its end record alone; the ZIP reader refuses to open it.
bool isEmptyArchive(const QString& zipPath)
{
    QFile f(zipPath);
    if (f.size() < 22 || f.size() > 22 + 0xFFFF || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(22);
    const QByteArray empty("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    return head.startsWith(empty) && f.size() == 22 + (uchar(head[20]) | uchar(head[21]) << 8);
}

struct UnzCloser {
    void operator()(unzFile uf) const { unzClose(uf); }
};
using UnzHandle = std::unique_ptr<std::remove_pointer_t<unzFile>, UnzCloser>;

// The current entry, inflated. An error leaves the entry open; closing the archive ends it.
QByteArray inflateCurrent(unzFile uf, const unz_file_info64& info, const EntrySizes& sizes,
                          Plan& plan, const QString& zipPath)
{
    if (unzOpenCurrentFile(uf) != UNZ_OK)
        throw damaged(zipPath);
    QByteArray data;
    char chunk[1 << 16];
    for (;;) {
        const qint64 want = std::min<qint64>(qint64(sizeof chunk), plan.roomFor(data.size()));
        const int n = unzReadCurrentFile(uf, chunk, unsigned(want));
        if (n < 0)
            throw damaged(zipPath);
        if (n == 0)
            break;
        data.append(chunk, n);
        plan.grow(data.size(), n, sizes.packed);
    }
    // Closing checks the CRC of what was read against the archive's, but only when the
    // library took the size from the header; a size in a zip64 field it leaves unread.
    if (unzCloseCurrentFile(uf) != UNZ_OK || quint64(data.size()) != sizes.unpacked ||
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())) != info.crc)
        throw damaged(zipPath);
    return data;
}

} // namespace

UnpackReport unpack(const QString& zipPath, const QString& folder, const Limits& limits)
{
    const QFileInfo file(zipPath);
    if (!file.isFile())
        throw Error(fileerrors::documentNotOpened(zipPath));
    Plan plan(zipPath, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), limits);
    if (isEmptyArchive(zipPath))
        return plan.write();
    const QByteArray nativeZipPath = QFile::encodeName(zipPath);
    zlib_filefunc64_def fileFunctions{};
    fill_fopen64_filefunc(&fileFunctions);
    const UnzHandle zip(unzOpen2_64(nativeZipPath.constData(), &fileFunctions));
    if (!zip)
        throw damaged(zipPath);
    unzFile uf = zip.get();
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK)
        throw damaged(zipPath);
    if (global.number_entry > quint64(limits.maxEntries))
        throw tooMany(zipPath);
    if (global.number_entry == 0)
        return plan.write();
    // The reader walks only as many entries as the end record counts: a count that is too
    // small would drop parts without a word.
    if (!centralDirectoryIsWhole(zipPath, limits.maxEntries))
        throw damaged(zipPath);
    QByteArray rawName(0xFFFF + 1, '\0');
    QByteArray extra(0xFFFF, '\0');
    int rc = unzGoToFirstFile(uf);
    for (int count = 0; rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        if (++count > limits.maxEntries)
            throw tooMany(zipPath);
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, rawName.data(), uLong(rawName.size()), extra.data(),
                                    uLong(extra.size()), nullptr, 0) != UNZ_OK)
            throw damaged(zipPath);
        const QString name =
            decodeName(rawName.left(qsizetype(info.size_filename)), info.flag);
        if (!plan.accept(name, isSymlinkEntry(info)))
            continue;
        if (info.flag & kEncryptedFlag)
            throw damaged(zipPath);
        // The ZIP library hands on entries of a method it was built without as they lie.
        if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
            throw unknownMethod(zipPath, name, info.compression_method);
        const auto sizes = entrySizes(
            info.compressed_size, info.uncompressed_size,
            QByteArrayView(extra).first(std::min<qsizetype>(extra.size(), info.size_file_extra)));
        if (!sizes)
            throw damaged(zipPath);
        plan.checkDeclared(name, sizes->packed, sizes->unpacked);
        plan.add(name, inflateCurrent(uf, info, *sizes, plan, zipPath));
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        throw damaged(zipPath);
    return plan.write();
}

} // namespace vitaro::document
