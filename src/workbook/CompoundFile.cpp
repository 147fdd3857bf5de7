/*
 * Tells an OLE2 compound file from anything else by its first eight bytes, then scans the bytes
 * after them in chunks for the UTF-16LE names of the encryption streams. The first name found ends
 * the scan; reaching the end of the file or maxBytes without one means an old workbook.
 */
#include "CompoundFile.h"

#include <QByteArray>
#include <QFile>

namespace vitaro::workbook {
namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 kChunk = qint64(1) << 20;

QByteArray utf16le(const char16_t* name)
{
    const QString s = QString::fromUtf16(name);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

} // namespace

CompoundKind compoundKind(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    // None also covers a file that cannot be opened or is shorter than eight bytes.
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArray(kSignature, 8))
        return CompoundKind::None;
    const QByteArray names[] = {utf16le(u"EncryptionInfo"), utf16le(u"EncryptedPackage")};
    // Chunks overlap by a name's length, so a name across a chunk's end is still found.
    const qsizetype overlap = names[1].size();
    QByteArray window;
    for (qint64 read = 8; read < maxBytes && !file.atEnd();) {
        const QByteArray more = file.read(std::min(kChunk, maxBytes - read));
        if (more.isEmpty())
            break;
        read += more.size();
        // Keeps 32 bytes (16 UTF-16 units of the longer name), so the window stays within one
        // chunk plus 32 bytes.
        window = window.right(overlap) + more;
        for (const QByteArray& name : names) {
            if (window.contains(name))
                return CompoundKind::Encrypted;
        }
    }
    return CompoundKind::OldWorkbook;
}

} // namespace vitaro::workbook
