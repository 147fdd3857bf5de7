#include "Document.h"

#include "Error.h"
#include "FileIo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <filesystem>

namespace vitaro::document {
namespace {

Error packError(const QString& why)
{
    return Error(QStringLiteral("経歴書ファイルを作成できません：") + why);
}

// A DOS date holds 1980 to 2107 only; the ZIP writer would store garbage outside that.
QDateTime dosRange(QDateTime t)
{
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    if (!t.isValid())
        return first;
    t = t.toLocalTime();
    return std::clamp(t, first, last);
}

// Regular files under folder, as names relative to it with "/" between parts. Symbolic links,
// fifos and devices are left out; linked folders are not entered.
QStringList regularFiles(const QString& folder)
{
    namespace fs = std::filesystem;
    const fs::path root(QFile::encodeName(folder).toStdString());
    QStringList names;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code statError;
        if (fs::is_regular_file(it->symlink_status(statError)))
            names.append(QFile::decodeName(
                QByteArray::fromStdString(it->path().lexically_relative(root).generic_string())));
    }
    if (ec)
        throw packError(QStringLiteral("フォルダを読めません：") + QDir::toNativeSeparators(folder) +
                        QStringLiteral(" (") + QString::fromStdString(ec.message()) + u')');
    std::sort(names.begin(), names.end());
    return names;
}

void addEntry(QuaZip& zip, const QString& name, const QString& path)
{
    QString reason;
    const auto bytes = io::readFile(path, &reason);
    if (!bytes)
        throw packError(reason);
    QuaZipNewInfo info(name);
    info.dateTime = dosRange(QFileInfo(path).lastModified());
    info.setPermissions(QFileInfo(path).permissions());
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
        throw packError(name + QStringLiteral(" (ZIP error ") +
                        QString::number(entry.getZipError()) + u')');
    const bool wrote = entry.write(*bytes) == bytes->size();
    entry.close();
    if (!wrote || entry.getZipError() != ZIP_OK)
        throw packError(name + QStringLiteral(" (ZIP error ") +
                        QString::number(entry.getZipError()) + u')');
}

} // namespace

QByteArray pack(const QString& folder)
{
    const QFileInfo dir(folder);
    if (!dir.isDir())
        throw packError(QStringLiteral("フォルダがありません：") + QDir::toNativeSeparators(folder));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    // Every entry name is written in UTF-8 and flagged so, plain ASCII names too.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        throw packError(QStringLiteral("ZIP error ") + QString::number(zip.getZipError()));
    for (const QString& name : regularFiles(folder))
        addEntry(zip, name, dir.absoluteFilePath() + u'/' + name);
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        throw packError(QStringLiteral("ZIP error ") + QString::number(zip.getZipError()));
    return bytes;
}

void packTo(const QString& folder, const QString& zipPath)
{
    const QByteArray bytes = pack(folder);
    if (const io::Result r = io::writeFileAtomic(zipPath, bytes); !r)
        throw packError(r.reason);
}

} // namespace vitaro::document
