#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vitaro::document {

// Whether the ZIP archive at zipPath has a central directory that is whole: its end record
// (or the zip64 end record it points to) counts exactly the headers that lie, one after
// another, in the directory's stated size, which ends where the end record begins. An end
// record that counts too few or too many entries, or a directory with gaps or extra bytes,
// is not whole. At most maxEntries + 1 headers are read.
bool centralDirectoryIsWhole(const QString& zipPath, qint64 maxEntries);

// An entry's sizes as its central header states them: a size written as 0xFFFFFFFF stands
// in the zip64 field (ID 0x0001) of the header's extra data, unpacked size first, then
// packed size, each present only when its header field is 0xFFFFFFFF. nullopt when such a
// field is missing or too short.
struct EntrySizes {
    quint64 packed = 0;
    quint64 unpacked = 0;
};
std::optional<EntrySizes> entrySizes(quint64 packed, quint64 unpacked, QByteArrayView extra);

} // namespace vitaro::document
