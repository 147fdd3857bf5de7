/*
 * Checks a ZIP archive's directory against its own end record and resolves an entry's zip64 sizes,
 * reading numbers as little-endian throughout. The check searches backwards from the file's end,
 * takes the stated count and size, then walks the headers forward without keeping them. A read
 * that fails or comes up short yields nullopt, which ends the check with false, except for a zip64
 * locator, which is then taken as absent.
 */
#include "ZipDirectory.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace vitaro::document {
namespace {

constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint32 kHeaderSignature = 0x02014b50;
constexpr qint64 kEndSize = 22;
constexpr qint64 kLocatorSize = 20;
constexpr qint64 kZip64EndSize = 56;
constexpr qint64 kHeaderSize = 46;

quint64 le(QByteArrayView bytes, qsizetype at, int width)
{
    quint64 v = 0;
    // From the highest byte down, so the bytes 34 12 give 0x12 and then 0x1234.
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | uchar(bytes[at + i]);
    return v;
}

std::optional<QByteArray> readAt(QFile& file, qint64 at, qint64 size)
{
    if (at < 0 || !file.seek(at))
        return std::nullopt;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

// Where the directory ends (the end record, or the zip64 end record) and what it states.
struct Stated {
    qint64 end = 0;
    quint64 entries = 0;
    quint64 size = 0;
};

// The end record is the last one whose comment runs exactly to the end of the file.
std::optional<qint64> findEndRecord(QFile& file)
{
    const qint64 fileSize = file.size();
    // A comment length is a 16-bit number, so the record cannot start further back than this; a
    // file shorter than 22 bytes leaves the loop nothing to try.
    const qint64 from = std::max<qint64>(0, fileSize - kEndSize - 0xFFFF);
    const auto tail = readAt(file, from, fileSize - from);
    if (!tail)
        return std::nullopt;
    for (qsizetype at = tail->size() - kEndSize; at >= 0; --at) {
        if (le(*tail, at, 4) == kEndSignature &&
            at + kEndSize + qint64(le(*tail, at + 20, 2)) == tail->size())
            return from + at;
    }
    return std::nullopt;
}

std::optional<Stated> statedDirectory(QFile& file)
{
    const auto endAt = findEndRecord(file);
    if (!endAt)
        return std::nullopt;
    const auto end = readAt(file, *endAt, kEndSize);
    if (!end)
        return std::nullopt;
    Stated stated{*endAt, le(*end, 10, 2), le(*end, 12, 4)};
    // A zip64 locator just before the end record points to the zip64 end record, whose
    // figures stand in for the end record's.
    const auto locator = readAt(file, *endAt - kLocatorSize, kLocatorSize);
    if (!locator || le(*locator, 0, 4) != kZip64LocatorSignature)
        return stated;
    const quint64 zip64At = le(*locator, 8, 8);
    // The 56 bytes of the zip64 record must fit before the locator: with the end record at 1000,
    // the locator is at 980 and 924 is the highest offset accepted.
    if (zip64At > quint64(*endAt - kLocatorSize - kZip64EndSize))
        return std::nullopt;
    const auto zip64 = readAt(file, qint64(zip64At), kZip64EndSize);
    if (!zip64 || le(*zip64, 0, 4) != kZip64EndSignature)
        return std::nullopt;
    return Stated{qint64(zip64At), le(*zip64, 32, 8), le(*zip64, 40, 8)};
}

} // namespace

bool centralDirectoryIsWhole(const QString& zipPath, qint64 maxEntries)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto stated = statedDirectory(file);
    if (!stated || stated->size > quint64(stated->end))
        return false;
    // Bytes before the directory that the offsets do not count (a self-extractor's stub)
    // are allowed; the directory itself is measured back from its end.
    qint64 at = stated->end - qint64(stated->size);
    quint64 found = 0;
    while (at < stated->end) {
        // Tested before the read: with maxEntries at 2, a third header is still read and a fourth
        // is refused.
        if (qint64(found) > maxEntries)
            return false;
        const auto header = readAt(file, at, kHeaderSize);
        if (!header || le(*header, 0, 4) != kHeaderSignature)
            return false;
        // Name, extra data and comment follow the fixed part, so lengths 8, 0 and 0 move on by 54
        // bytes. The last header can overshoot the end, hence the equality test after the loop.
        at += kHeaderSize + qint64(le(*header, 28, 2) + le(*header, 30, 2) + le(*header, 32, 2));
        ++found;
    }
    return at == stated->end && found == stated->entries;
}

std::optional<EntrySizes> entrySizes(quint64 packed, quint64 unpacked, QByteArrayView extra)
{
    constexpr quint64 kInZip64 = 0xFFFFFFFF;
    EntrySizes sizes{packed, unpacked};
    if (packed != kInZip64 && unpacked != kInZip64)
        return sizes;
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint64 id = le(extra, at, 2);
        const qsizetype size = qsizetype(le(extra, at + 2, 2));
        at += 4;
        if (at + size > extra.size())
            return std::nullopt;
        if (id == 1) {
            const QByteArrayView field = extra.sliced(at, size);
            qsizetype used = 0;
            // The offset moves only for sizes taken from the field: with packed 100 and unpacked
            // 0xFFFFFFFF, the first eight bytes go to unpacked and packed stays 100.
            for (quint64* value : {&sizes.unpacked, &sizes.packed}) {
                if (*value != kInZip64)
                    continue;
                if (used + 8 > field.size())
                    return std::nullopt;
                *value = le(field, used, 8);
                used += 8;
            }
            return sizes;
        }
        at += size;
    }
    return std::nullopt;
}

} // namespace vitaro::document
