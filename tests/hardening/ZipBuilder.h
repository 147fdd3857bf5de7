#pragma once

// ZIP archives written byte by byte, so a test can make any archive a hostile program could:
// names no ZIP library would write, sizes that lie, links, thousands of entries, bombs.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace vitaro::test {

// Where an entry's sizes stand: in the headers, or as 0xFFFFFFFF there with the true
// values in a zip64 extra field of both headers (the unpacked size alone, as Info-ZIP's
// "zip -fz" writes small files, or both sizes).
enum class Zip64 { No, UnpackedSize, BothSizes };

struct ZipEntrySpec {
    QByteArray name;          // the name's bytes exactly as stored
    QByteArray stored;        // the entry's bytes as they lie in the archive
    std::uint16_t method = 8; // 8 Deflate, 0 stored
    std::uint16_t flags = 0x0800;
    std::uint32_t crc = 0;
    std::uint32_t unpackedSize = 0; // as declared in both headers
    std::uint32_t externalAttributes = 0100644u << 16;
    Zip64 zip64 = Zip64::No;
};

// An entry holding content, Deflate-compressed, with true sizes and CRC.
ZipEntrySpec deflated(const QByteArray& name, const QByteArray& content);
// The same, stored without compression.
ZipEntrySpec stored(const QByteArray& name, const QByteArray& content);
// A symbolic link named name that points at target.
ZipEntrySpec symbolicLink(const QByteArray& name, const QByteArray& target);
// An entry that inflates to zeros bytes of zeros (a multiple of 1 MiB), compressed about
// a thousand to one, declaring declaredSize as its size; the CRC is that of the zeros.
ZipEntrySpec zeros(const QByteArray& name, std::uint32_t zeros, std::uint32_t declaredSize);

// Local headers and data, the central directory and its end record.
QByteArray zipArchive(const QList<ZipEntrySpec>& entries);

// archive with its end record's two entry counts replaced by count.
QByteArray withStatedCount(QByteArray archive, std::uint16_t count);

} // namespace vitaro::test
