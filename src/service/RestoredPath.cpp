/*
 * Turns a stored path into a save target through a chain of tests, where the first that fails
 * gives an empty string.
 */
#include "RestoredPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vitaro {
namespace {

// Every document the program writes starts with a ZIP local file header.
bool isDocument(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

} // namespace

QString restoredDocumentPath(const QString& named)
{
    if (named.isEmpty() || !QDir::isAbsolutePath(named) || named.contains(QChar(u'\0')))
        return {};
    const QString path = QDir::cleanPath(named);
    if (!path.endsWith(QStringLiteral(".vtr"), Qt::CaseInsensitive))
        return {};
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile() && isDocument(path) ? path : QString();
    // exists() follows links, so a dangling link gets here as absent; without this test it could
    // pass for a new file.
    if (info.isSymLink())
        return {};
    return QFileInfo(info.path()).isDir() ? path : QString();
}

} // namespace vitaro
