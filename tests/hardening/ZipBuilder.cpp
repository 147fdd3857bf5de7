/*
 * Builds ZIP archives in memory from entry specs whose fields go into the headers as given, even
 * where they contradict the data. The entry makers fill a spec with bytes, CRC and sizes, and a
 * caller may change its fields before zipArchive serialises a list of them. That function writes
 * local headers and data while it gathers the central directory, then appends the directory and
 * the end record. withStatedCount patches such a finished archive, so it comes last.
 */
#include "ZipBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace vitaro::test {
namespace {

constexpr std::uint32_t kMiB = 1u << 20;

void put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Low half first, so 0x04034b50 comes out as the bytes 50 4B 03 04.
void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::uint32_t crcOf(const QByteArray& bytes)
{
    return std::uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// Raw Deflate of input; flush Z_FULL_FLUSH ends on a byte boundary with the history
// forgotten, so the same input gives the same bytes again.
QByteArray deflateRaw(const QByteArray& input, int flush)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // A single deflate call has to take the whole input, so the buffer has zlib's upper bound plus
    // a margin for the flush marker.
    QByteArray out(qsizetype(deflateBound(&z, uLong(input.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    z.avail_in = uInt(input.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, flush);
    out.truncate(qsizetype(z.total_out));
    // Released before rc is looked at, so the throw below does not leak the stream's state.
    deflateEnd(&z);
    // A full flush reports Z_OK, a finished stream Z_STREAM_END.
    if (rc != Z_OK && rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

// The sizes as the headers state them, and the zip64 extra field that goes with them.
struct StatedSizes {
    std::uint32_t packed;
    std::uint32_t unpacked;
    QByteArray extra;
};

StatedSizes statedSizes(const ZipEntrySpec& e)
{
    const auto packed = std::uint32_t(e.stored.size());
    if (e.zip64 == Zip64::No)
        return {packed, e.unpackedSize, {}};
    // Each value is 64 bits wide, low half first, and the unpacked size precedes the packed one.
    // An unpacked size of 5 alone gives the extra field 01 00 08 00, then 05 and seven zero bytes.
    QByteArray values;
    put32(values, e.unpackedSize);
    put32(values, 0);
    if (e.zip64 == Zip64::BothSizes) {
        put32(values, packed);
        put32(values, 0);
    }
    QByteArray extra;
    put16(extra, 0x0001);
    put16(extra, std::uint32_t(values.size()));
    extra += values;
    return {e.zip64 == Zip64::BothSizes ? 0xFFFFFFFFu : packed, 0xFFFFFFFFu, extra};
}

} // namespace

ZipEntrySpec deflated(const QByteArray& name, const QByteArray& content)
{
    ZipEntrySpec e;
    e.name = name;
    e.stored = deflateRaw(content, Z_FINISH);
    e.crc = crcOf(content);
    e.unpackedSize = std::uint32_t(content.size());
    return e;
}

ZipEntrySpec stored(const QByteArray& name, const QByteArray& content)
{
    // The CRC and unpacked size describe the uncompressed content, so they hold for both methods;
    // only the method and the bytes change.
    ZipEntrySpec e = deflated(name, content);
    e.method = 0;
    e.stored = content;
    return e;
}

ZipEntrySpec symbolicLink(const QByteArray& name, const QByteArray& target)
{
    ZipEntrySpec e = stored(name, target);
    // The high 16 bits carry the Unix mode, here a link with permissions 0777; the link's target
    // is the entry's content.
    e.externalAttributes = 0120777u << 16;
    return e;
}

ZipEntrySpec zeros(const QByteArray& name, std::uint32_t count, std::uint32_t declaredSize)
{
    const QByteArray mebibyte(kMiB, '\0');
    // Each mebibyte of zeros compresses to the same bytes once the history is cleared.
    const QByteArray chunk = deflateRaw(mebibyte, Z_FULL_FLUSH);
    // The chunks hold no final block, so this empty finished stream has to close the entry.
    const QByteArray end = deflateRaw(QByteArray(), Z_FINISH);
    const std::uint32_t chunks = count / kMiB;
    ZipEntrySpec e;
    e.name = name;
    e.stored.reserve(chunk.size() * chunks + end.size());
    const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(mebibyte.constData()), kMiB);
    uLong crc = 0;
    for (std::uint32_t i = 0; i < chunks; ++i) {
        e.stored += chunk;
        // Derives the CRC of the joined data from the two CRCs and the second length, so 3 MiB
        // takes three steps without hashing the zeros again.
        crc = crc32_combine(crc, chunkCrc, kMiB);
    }
    e.stored += end;
    e.crc = std::uint32_t(crc);
    e.unpackedSize = declaredSize;
    return e;
}

QByteArray zipArchive(const QList<ZipEntrySpec>& entries)
{
    QByteArray out;
    QByteArray directory;
    for (const ZipEntrySpec& e : entries) {
        // Taken before the local header is written, because the central directory must point at
        // that header's first byte.
        const auto offset = std::uint32_t(out.size());
        const StatedSizes sizes = statedSizes(e);
        // local file header
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        // Hours, minutes and half seconds are packed as 9 * 2048 + 23 * 32 + 17 = 0x4AF1. A fixed
        // time keeps the output the same on every run.
        put16(out, 0x4AF1); // 09:23:34
        put16(out, 0x58B1); // 2024-05-17
        put32(out, e.crc);
        put32(out, sizes.packed);
        put32(out, sizes.unpacked);
        put16(out, std::uint32_t(e.name.size()));
        put16(out, std::uint32_t(sizes.extra.size()));
        out += e.name;
        out += sizes.extra;
        out += e.stored;
        // central directory header
        put32(directory, 0x02014b50);
        // The high byte 3 means Unix, which tells readers to take the mode from the external
        // attributes.
        put16(directory, (3 << 8) | 20);
        put16(directory, 20);
        put16(directory, e.flags);
        put16(directory, e.method);
        put16(directory, 0x4AF1);
        put16(directory, 0x58B1);
        put32(directory, e.crc);
        put32(directory, sizes.packed);
        put32(directory, sizes.unpacked);
        put16(directory, std::uint32_t(e.name.size()));
        put16(directory, std::uint32_t(sizes.extra.size()));
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, e.externalAttributes);
        put32(directory, offset);
        directory += e.name;
        directory += sizes.extra;
    }
    const auto directoryOffset = std::uint32_t(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, std::uint32_t(entries.size()));
    put16(out, std::uint32_t(entries.size()));
    put32(out, std::uint32_t(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

// Needs an archive that ends as zipArchive leaves it. The two counts lie 8 and 10 bytes into the
// end record, low byte first, so 12 is written as 0C 00 in both places.
QByteArray withStatedCount(QByteArray archive, std::uint16_t count)
{
    // The end record without a comment is the archive's last 22 bytes.
    const qsizetype end = archive.size() - 22;
    for (const qsizetype at : {end + 8, end + 10}) {
        archive[at] = char(count & 0xFF);
        archive[at + 1] = char(count >> 8);
    }
    return archive;
}

} // namespace vitaro::test
