/*
 * Builds small .xlsx packages for the workbook reader's tests. A BookParts holds a list of named
 * parts that starts as a minimal one-sheet workbook; the XML helpers wrap fragments in their root
 * elements, and write() packs the list into a ZIP archive with minizip. zip() goes through write()
 * and a temporary file to get the bytes, which patchEntry() can then alter in place. readError()
 * runs the reader and turns its exception into text that a test can compare.
 */
#include "BookParts.h"

#include "TestSupport.h"
#include "formats/Error.h"

#include <QFile>

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

namespace vitaro::workbook::test {
namespace {

constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace of the r: prefix and as the stem of the types that
// relationshipType() builds. The root element of a .rels part uses kPackageRels instead.
constexpr char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPackageRels[] = "http://schemas.openxmlformats.org/package/2006/relationships";

quint16 le16(const QByteArray& bytes, qsizetype at)
{
    // ZIP headers store the low byte first. The uchar casts keep a byte of 0x80 or more from being
    // sign-extended over the other one.
    return quint16(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

void setLe16(QByteArray& bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// Every header of that signature whose name (its length at lengthOffset, its bytes at
// nameOffset) is name.
QList<qsizetype> headersNamed(const QByteArray& zip, const QByteArray& signature, int lengthOffset,
                              int nameOffset, const QByteArray& name)
{
    QList<qsizetype> found;
    // The signature can also turn up by chance inside an entry's data, so a hit counts only when
    // the name behind it matches too.
    for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1)) {
        const int nameLength = le16(zip, at + lengthOffset);
        if (zip.mid(at + nameOffset, nameLength) == name)
            found.append(at);
    }
    return found;
}

} // namespace

QByteArray worksheetXml(const QByteArray& sheetData, const QByteArray& afterData)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                      "xmlns=\"") +
           kMain + "\" xmlns:r=\"" + kRelNs + "\"><sheetData>" + sheetData + "</sheetData>" +
           afterData + "</worksheet>";
}

QByteArray workbookXml(const QByteArray& sheets, const QByteArray& workbookPr)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"") + kMain +
           "\" xmlns:r=\"" + kRelNs + "\">" + workbookPr + "<sheets>" + sheets +
           "</sheets></workbook>";
}

QByteArray relationshipsXml(const QByteArray& relationships)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"") +
           kPackageRels + "\">" + relationships + "</Relationships>";
}

QByteArray relationshipType(const char* kind)
{
    return QByteArray(kRelNs) + '/' + kind;
}

BookParts::BookParts()
{
    set(QStringLiteral("[Content_Types].xml"),
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    set(QStringLiteral("_rels/.rels"),
        relationshipsXml("<Relationship Id=\"rId1\" Type=\"" + relationshipType("officeDocument") +
                         "\" Target=\"xl/workbook.xml\"/>"));
    set(QStringLiteral("xl/workbook.xml"),
        workbookXml("<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"));
    set(QStringLiteral("xl/_rels/workbook.xml.rels"),
        relationshipsXml("<Relationship Id=\"rId1\" Type=\"" + relationshipType("worksheet") +
                         "\" Target=\"worksheets/sheet1.xml\"/>"
                         "<Relationship Id=\"rId2\" Type=\"" +
                         relationshipType("sharedStrings") +
                         "\" Target=\"sharedStrings.xml\"/>"
                         "<Relationship Id=\"rId3\" Type=\"" +
                         relationshipType("styles") + "\" Target=\"styles.xml\"/>"));
    // The relationships above point to sheet1.xml, so the part has to exist even while it has no
    // rows.
    sheet({});
}

BookParts& BookParts::set(const QString& name, const QByteArray& xml, bool stored)
{
    // Replacing in place keeps names unique and leaves the part where it stood in the archive.
    for (Part& p : parts_) {
        if (p.name == name) {
            p.data = xml;
            p.stored = stored;
            return *this;
        }
    }
    parts_.append(Part{name, xml, stored});
    return *this;
}

BookParts& BookParts::remove(const QString& name)
{
    // Removing a name that is not in the list changes nothing.
    parts_.removeIf([&](const Part& p) { return p.name == name; });
    return *this;
}

BookParts& BookParts::sheet(const QByteArray& sheetData, const QByteArray& afterData)
{
    return set(QStringLiteral("xl/worksheets/sheet1.xml"), worksheetXml(sheetData, afterData));
}

QByteArray BookParts::zip() const
{
    // The archive is made as a file and read back while dir still exists.
    vitaro::test::TempDir dir;
    write(dir.file(QStringLiteral("book.xlsx")));
    return vitaro::test::readAll(dir.file(QStringLiteral("book.xlsx")));
}

void BookParts::write(const QString& path) const
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    // A failed ASSERT returns from this function, which GoogleTest allows only where the return
    // type is void. The caller carries on after it.
    ASSERT_NE(zf, nullptr);
    for (const Part& p : parts_) {
        zip_fileinfo info{};
        const QByteArray name = p.name.toUtf8();
        // Method 0 stores the bytes uncompressed.
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name.constData(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, p.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                                        0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, p.data.constData(), unsigned(p.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

void patchEntry(QByteArray& zip, const QByteArray& name, int localOffset, int centralOffset,
                quint16 value)
{
    // A local header has its name length at 26 and its name at 30; a central directory header has
    // them at 28 and 46.
    const auto locals = headersNamed(zip, QByteArray("PK\x03\x04", 4), 26, 30, name);
    const auto centrals = headersNamed(zip, QByteArray("PK\x01\x02", 4), 28, 46, name);
    // An entry that is not found has to fail here, or the test would go on with an unaltered
    // archive.
    ASSERT_FALSE(locals.isEmpty());
    ASSERT_FALSE(centrals.isEmpty());
    for (const qsizetype at : locals)
        setLe16(zip, at + localOffset, value);
    for (const qsizetype at : centrals)
        setLe16(zip, at + centralOffset, value);
}

QString readError(const QString& path, const ReadLimits& limits)
{
    // Only the reader's own Error is turned into text; another exception goes on to GoogleTest and
    // fails the test.
    try {
        read(path, limits);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

} // namespace vitaro::workbook::test
