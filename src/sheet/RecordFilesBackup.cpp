/*
 * Holds the bytes of both record files in memory while a change runs and writes back whatever
 * differs if the change throws. The copy is taken before the change starts and not altered later,
 * so restoring compares it with what is on disk at that moment.
 */
#include "RecordFilesBackup.h"

#include "RecordFiles.h"
#include "formats/Error.h"
#include "formats/FileIo.h"

#include <QFileInfo>

#include <exception>

namespace vitaro {

RecordFilesBackup::RecordFilesBackup(const QString& appDir)
{
    const QString paths[] = {recordfiles::tablePath(appDir), recordfiles::counterPath(appDir)};
    for (std::size_t k = 0; k < files_.size(); ++k) {
        Saved& saved = files_[k];
        saved.path = paths[k];
        saved.bytes = io::readFile(saved.path).toOptional();
        // No bytes can mean a missing or an unreadable file; the existence check tells them apart.
        // Missing counts as known, so restore removes a file the change created.
        saved.known = saved.bytes.has_value() || !QFileInfo::exists(saved.path);
    }
}

QStringList RecordFilesBackup::restore() const
{
    QStringList problems;
    for (const Saved& saved : files_) {
        if (!saved.known)
            continue;
        const std::optional<QByteArray> now = io::readFile(saved.path).toOptional();
        // An unchanged file is not rewritten, which also leaves the table's file stamp in
        // RecordStore valid.
        if (now == saved.bytes)
            continue;
        io::Result r;
        if (saved.bytes)
            r = io::writeFileAtomic(saved.path, *saved.bytes);
        else if (QFileInfo::exists(saved.path))
            r = io::removeFile(saved.path);
        if (!r)
            problems << r.reason;
    }
    return problems;
}

void allOrNothing(const QString& appDir, const std::function<void()>& change,
                  const std::function<void()>& afterUndo)
{
    const RecordFilesBackup backup(appDir);
    try {
        change();
    } catch (const std::exception& e) {
        // The files go back before afterUndo, because RecordStore's afterUndo opens the table file
        // again.
        const QStringList problems = backup.restore();
        afterUndo();
        if (problems.isEmpty())
            throw;
        throw Error(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") +
                    problems.join(QStringLiteral("\r\n")));
    }
}

} // namespace vitaro
