#pragma once

#include "WorkbookReader.h"
#include "formats/ZipDirectory.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <minizip/unzip.h>

#include <memory>
#include <optional>

namespace vitaro::workbook {

// A workbook's ZIP archive, whose parts are inflated one at a time and only when asked for,
// each counted against the limits as its bytes come: what an entry's header says of its size
// is checked first, but never trusted.
class PartArchive {
public:
    // Opens the archive and lists its entries; throws Refusal for an archive that is damaged
    // or holds more entries than the limit.
    PartArchive(const QString& path, const ReadLimits& limits);

    // The unpacked bytes of the part named so ("xl/workbook.xml": no leading slash; names
    // compared regardless of case, as the package format compares them), or nullopt when the
    // archive has no such part. Throws Refusal for a part that is damaged, encrypted,
    // compressed by a method other than stored or Deflate, or larger than the limits allow.
    std::optional<QByteArray> read(const QString& name);

private:
    struct Closer {
        void operator()(unzFile uf) const { unzClose(uf); }
    };
    struct Entry {
        unz64_file_pos position;
        unsigned long flag;
        unsigned long method;
        unsigned long crc;
        document::EntrySizes sizes;
    };

    void checkRatio(quint64 packed, quint64 unpacked) const;
    QByteArray inflate(const Entry& entry);

    ReadLimits limits_;
    std::unique_ptr<std::remove_pointer_t<unzFile>, Closer> zip_;
    QHash<QString, Entry> entries_; // by name in lower case
    qint64 total_ = 0;              // unpacked bytes of the parts read so far
};

} // namespace vitaro::workbook
