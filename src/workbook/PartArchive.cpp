#include "PartArchive.h"

#include "ReadRefusal.h"

#include <QFile>

#include <zlib.h>

namespace vitaro::workbook {
namespace {

constexpr unsigned long kEncryptedFlag = 0x0001;
constexpr unsigned long kStored = 0;

} // namespace

PartArchive::PartArchive(const QString& path, const ReadLimits& limits) : limits_(limits)
{
    const QByteArray nativePath = QFile::encodeName(path);
    zlib_filefunc64_def fileFunctions{};
    fill_fopen64_filefunc(&fileFunctions);
    zip_.reset(unzOpen2_64(nativePath.constData(), &fileFunctions));
    if (!zip_)
        damaged();
    unzFile uf = zip_.get();
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK)
        damaged();
    if (global.number_entry > quint64(limits.maxEntries))
        refuse(Refusal::Kind::TooManyEntries);
    // The ZIP library walks only as many entries as the end record counts; one that counts
    // too few would hide parts.
    if (!document::centralDirectoryIsWhole(path, limits.maxEntries))
        damaged();
    QByteArray rawName(0xFFFF + 1, '\0');
    QByteArray extra(0xFFFF, '\0');
    int rc = unzGoToFirstFile(uf);
    for (int count = 0; rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        if (++count > limits.maxEntries)
            refuse(Refusal::Kind::TooManyEntries);
        unz_file_info64 info{};
        Entry entry{};
        if (unzGetCurrentFileInfo64(uf, &info, rawName.data(), uLong(rawName.size()), extra.data(),
                                    uLong(extra.size()), nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(uf, &entry.position) != UNZ_OK)
            damaged();
        const auto sizes = document::entrySizes(
            info.compressed_size, info.uncompressed_size,
            QByteArrayView(extra).first(std::min<qsizetype>(extra.size(), info.size_file_extra)));
        if (!sizes)
            damaged();
        entry.flag = info.flag;
        entry.method = info.compression_method;
        entry.crc = info.crc;
        entry.sizes = *sizes;
        const QString name = QString::fromUtf8(rawName.left(qsizetype(info.size_filename)));
        entries_.insert(name.toLower(), entry); // a later entry of a name replaces an earlier one
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        damaged();
}

std::optional<QByteArray> PartArchive::read(const QString& name)
{
    const auto it = entries_.constFind(name.toLower());
    if (it == entries_.constEnd())
        return std::nullopt;
    const Entry& entry = *it;
    if (entry.flag & kEncryptedFlag)
        refuse(Refusal::Kind::EncryptedPart);
    // The ZIP library hands on entries of a method it was built without as they lie.
    if (entry.method != kStored && entry.method != Z_DEFLATED)
        throw Refusal(Refusal::Kind::UnknownMethod, entry.method);
    if (entry.sizes.unpacked > quint64(limits_.maxPartSize) ||
        entry.sizes.unpacked > quint64(limits_.maxTotalSize - total_))
        refuse(Refusal::Kind::TooLarge);
    checkRatio(entry.sizes.packed, entry.sizes.unpacked);
    return inflate(entry);
}

void PartArchive::checkRatio(quint64 packed, quint64 unpacked) const
{
    if (unpacked > quint64(limits_.ratioCheckFrom) &&
        unpacked / std::max<quint64>(packed, 1) > quint64(limits_.maxRatio))
        refuse(Refusal::Kind::TooLarge);
}

// An error leaves the entry open; closing the archive ends it.
QByteArray PartArchive::inflate(const Entry& entry)
{
    unzFile uf = zip_.get();
    unz64_file_pos position = entry.position;
    if (unzGoToFilePos64(uf, &position) != UNZ_OK || unzOpenCurrentFile(uf) != UNZ_OK)
        damaged();
    QByteArray data;
    char chunk[1 << 16];
    for (;;) {
        // At most one byte beyond either limit is ever read.
        const qint64 room =
            std::min(limits_.maxPartSize - data.size(), limits_.maxTotalSize - total_) + 1;
        const int n = unzReadCurrentFile(uf, chunk, unsigned(std::min<qint64>(sizeof chunk, room)));
        if (n < 0)
            damaged();
        if (n == 0)
            break;
        data.append(chunk, n);
        total_ += n;
        if (data.size() > limits_.maxPartSize || total_ > limits_.maxTotalSize)
            refuse(Refusal::Kind::TooLarge);
        checkRatio(entry.sizes.packed, quint64(data.size()));
    }
    // Closing checks the CRC only when the library took the size from the header, not from
    // a zip64 field; both are checked here whichever it was.
    if (unzCloseCurrentFile(uf) != UNZ_OK || quint64(data.size()) != entry.sizes.unpacked ||
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())) != entry.crc)
        damaged();
    return data;
}

} // namespace vitaro::workbook
