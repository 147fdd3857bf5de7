/*
 * Rewrites a zip archive entry by entry, in the order of the source: the styles part is unpacked,
 * edited in memory and compressed anew, while the other entries pass through still compressed.
 * Source and target each have one current entry, so an entry is opened, moved and closed before
 * the next one starts. Failures travel as text, the name of the library call and mostly its code;
 * the first one ends the copy, and only an empty text means the target is complete.
 */
#include "FontCharsets.h"

#include "StandardFont.h"

#include <QFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <memory>

namespace xl::detail {

namespace {

const char* const kStylesPart = "xl/styles.xml";

// Lets a unique_ptr close the handle on an early return; the result of the close is dropped there.
struct UnzipCloser {
    void operator()(void* f) const { unzClose(f); }
};
struct ZipCloser {
    void operator()(void* f) const { zipClose(f, nullptr); }
};

QString failed(const char* what, int code)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(what)).arg(code);
}

// Copies the current entry of in to out as it is stored, compressed bytes unread.
QString copyRaw(unzFile in, zipFile out, const char* name, const unz_file_info64& info)
{
    int method = 0;
    int level = 0;
    // The last argument, 1, opens the entry raw: reads give the compressed bytes, and method and
    // level receive what the new entry must declare about them.
    if (const int rc = unzOpenCurrentFile2(in, &method, &level, 1); rc != UNZ_OK)
        return failed("unzOpenCurrentFile2", rc);
    zip_fileinfo zi{};
    zi.dosDate = info.dosDate;
    zi.internal_fa = info.internal_fa;
    zi.external_fa = info.external_fa;
    // The 1 after level says the data is already compressed. The final flag asks for zip64 fields,
    // needed once the size reaches 0xffffffff, which 32-bit fields cannot express.
    int rc = zipOpenNewFileInZip2_64(out, name, &zi, nullptr, 0, nullptr, 0, nullptr, method,
                                     level, 1, info.uncompressed_size >= 0xffffffffULL ? 1 : 0);
    if (rc != ZIP_OK) {
        unzCloseCurrentFile(in);
        return failed("zipOpenNewFileInZip2_64", rc);
    }
    char buffer[64 * 1024];
    int got = 0;
    // Reading gives 0 at the end and a negative code on failure. A failed write leaves got
    // positive, so the two checks below tell the cases apart.
    while ((got = unzReadCurrentFile(in, buffer, sizeof buffer)) > 0) {
        if ((rc = zipWriteInFileInZip(out, buffer, unsigned(got))) != ZIP_OK)
            break;
    }
    unzCloseCurrentFile(in);
    if (got < 0)
        return failed("unzReadCurrentFile", got);
    if (rc != ZIP_OK)
        return failed("zipWriteInFileInZip", rc);
    // The library saw only compressed bytes, so the original size and checksum have to come from
    // the source entry.
    if ((rc = zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc)) != ZIP_OK)
        return failed("zipCloseFileInZipRaw64", rc);
    return {};
}

// Reads the current entry of in and writes text in its place, compressed anew.
QString replaceEntry(unzFile in, zipFile out, const char* name, const unz_file_info64& info)
{
    if (const int rc = unzOpenCurrentFile(in); rc != UNZ_OK)
        return failed("unzOpenCurrentFile", rc);
    QByteArray text;
    char buffer[64 * 1024];
    int got = 0;
    while ((got = unzReadCurrentFile(in, buffer, sizeof buffer)) > 0)
        text.append(buffer, got);
    unzCloseCurrentFile(in);
    if (got < 0)
        return failed("unzReadCurrentFile", got);
    text = withFontCharsets(text);
    zip_fileinfo zi{};
    zi.dosDate = info.dosDate;
    int rc = zipOpenNewFileInZip64(out, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0);
    if (rc != ZIP_OK)
        return failed("zipOpenNewFileInZip64", rc);
    rc = zipWriteInFileInZip(out, text.constData(), unsigned(text.size()));
    // Closed even after a failed write, whose code is then reported first.
    const int closed = zipCloseFileInZip(out);
    if (rc != ZIP_OK)
        return failed("zipWriteInFileInZip", rc);
    if (closed != ZIP_OK)
        return failed("zipCloseFileInZip", closed);
    return {};
}

} // namespace

QByteArray withFontCharsets(const QByteArray& styles)
{
    // Matched byte for byte: the family must follow the name directly, with this exact spacing, or
    // the font stays as it is.
    const QByteArray face = QByteArray("<name val=\"") + kStandardFontName + "\"/><family val=\"" +
                            QByteArray::number(kStandardFontFamily) + "\"/>";
    const QByteArray charset =
        QByteArray("<charset val=\"") + QByteArray::number(kJapaneseCharset) + "\"/>";
    QByteArray out = styles;
    qsizetype at = 0;
    while ((at = out.indexOf(face, at)) >= 0) {
        at += face.size();
        // A font that already has a character set is left alone, so a second pass changes nothing.
        if (!out.mid(at).startsWith("<charset"))
            out.insert(at, charset);
    }
    return out;
}

QString copyWithFontCharsets(const QString& from, const QString& to)
{
    std::unique_ptr<void, UnzipCloser> in(unzOpen64(QFile::encodeName(from).constData()));
    if (!in)
        return QStringLiteral("unzOpen64");
    zipFile rawOut = zipOpen64(QFile::encodeName(to).constData(), APPEND_STATUS_CREATE);
    if (!rawOut)
        return QStringLiteral("zipOpen64");
    std::unique_ptr<void, ZipCloser> out(rawOut);
    int rc = unzGoToFirstFile(in.get());
    for (; rc == UNZ_OK; rc = unzGoToNextFile(in.get())) {
        char name[1024];
        unz_file_info64 info{};
        if (const int got = unzGetCurrentFileInfo64(in.get(), &info, name, sizeof name, nullptr,
                                                    0, nullptr, 0);
            got != UNZ_OK)
            return failed("unzGetCurrentFileInfo64", got);
        const QString reason = qstrcmp(name, kStylesPart) == 0
                                   ? replaceEntry(in.get(), out.get(), name, info)
                                   : copyRaw(in.get(), out.get(), name, info);
        if (!reason.isEmpty())
            return reason;
    }
    // The loop stops at any code but UNZ_OK; only the end of the list means that all entries were
    // copied.
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return failed("unzGoToNextFile", rc);
    // Closing writes the archive's directory, so its result counts. release() keeps the deleter
    // from closing the handle a second time.
    if (const int closed = zipClose(out.release(), nullptr); closed != ZIP_OK)
        return failed("zipClose", closed);
    return {};
}

} // namespace xl::detail
