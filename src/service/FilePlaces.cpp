/*
 * Decides whether a path the user named may be read or written, by comparing real locations
 * instead of spellings. Both the path and the working folder go through placeOf, which also works
 * for files that do not exist yet, and the results are compared as strings; the open document is
 * recognised by device and inode instead. The refuse functions build on these two tests and throw,
 * so a normal return means the path passed.
 */
#include "FilePlaces.h"

#include "automation/XlsxWriter.h"
#include "formats/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vitaro {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The path with every folder on the way resolved as far as it exists; the missing rest is
// kept as written (cleaned).
QString placeOf(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString folder = info.absolutePath();
    QString rest = info.fileName();
    // Climbs to the nearest existing folder, moving each missing name into rest: with /data/link
    // pointing to /real, /data/link/new/a.txt becomes /real/new/a.txt. The root is its own parent,
    // which ends the climb.
    while (!QFileInfo(folder).isDir()) {
        const QFileInfo up(folder);
        if (up.absolutePath() == folder)
            break;
        rest = up.fileName() + u'/' + rest;
        folder = up.absolutePath();
    }
    const QString real = QFileInfo(folder).canonicalFilePath();
    return QDir::cleanPath((real.isEmpty() ? folder : real) + u'/' + rest);
}

bool isWithin(const QString& path, const QString& folder)
{
    // The added slash keeps /w/data2 from counting as inside /w/data.
    return path == folder || path.startsWith(folder + u'/');
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool isInWorkingFolder(const QString& path, const QString& folder)
{
    const QString root = placeOf(QDir::cleanPath(folder));
    // The lock is the folder's name with ".lock", beside it.
    const QString lock = root + QStringLiteral(".lock");
    // placeOf leaves the last name unresolved, so an existing file that is a link is also judged
    // by its target; either place inside is enough.
    QStringList places{placeOf(path)};
    if (const QString target = QFileInfo(path).canonicalFilePath(); !target.isEmpty())
        places << target;
    for (const QString& place : std::as_const(places))
        if (isWithin(place, root) || place == lock)
            return true;
    return false;
}

void refuseOpeningFromWorkingFolder(const QString& document, const QString& workingFolder)
{
    if (isInWorkingFolder(document, workingFolder))
        throw Error(QStringLiteral("作業フォルダの中の経歴書ファイルは開けません：") +
                    shown(document));
}

void refuseSavingIntoWorkingFolder(const QString& document, const QString& workingFolder)
{
    if (isInWorkingFolder(document, workingFolder))
        throw Error(
            QStringLiteral("作業フォルダの中には保存できません。別の場所を選んでください：") +
            shown(document));
}

void refuseExportOver(const QString& fileName, const QString& workingFolder,
                      const QString& openDocument)
{
    // The name the workbook is written under.
    refuseOutputOver(xl::detail::withXlsxExtension(fileName), workingFolder, openDocument);
}

void refuseOutputOver(const QString& fileName, const QString& workingFolder,
                      const QString& openDocument)
{
    if (isInWorkingFolder(fileName, workingFolder))
        throw Error(
            QStringLiteral("作業フォルダの中には出力できません。別の場所を選んでください：") +
            shown(fileName));
    // A file that does not exist yet fails the stat in isSameFile and so passes here.
    if (!openDocument.isEmpty() && isSameFile(fileName, openDocument))
        throw Error(QStringLiteral(
                        "開いている経歴書ファイルには出力できません。別の名前を選んでください：") +
                    shown(fileName));
}

QString withDefaultExtension(const QString& path, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || path.isEmpty())
        return path;
    // Whatever follows the last dot counts as an extension, so cv.v2 stays as it is.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    const QString ext = defaultExt.startsWith(u'.') ? defaultExt : u'.' + defaultExt;
    return path + ext;
}

} // namespace vitaro
