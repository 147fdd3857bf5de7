#pragma once

// ZIP archives written byte by byte, so a test can make any archive a hostile program could:
// names no ZIP library would write, sizes that lie, links, thousands of entries, bombs.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace vitaro::test {

struct ZipEntrySpec {
    QByteArray name;          // the name's bytes exactly as stored
    QByteArray stored;        // the entry's bytes as they lie in the archive
    std::uint16_t method = 8; // 8 Deflate, 0 stored
    std::uint16_t flags = 0x0800;
    std::uint32_t crc = 0;
    std::uint32_t unpackedSize = 0; // as declared in both headers
    std::uint32_t externalAttributes = 0100644u << 16;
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

} // namespace vitaro::test
