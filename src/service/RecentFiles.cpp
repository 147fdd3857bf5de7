/*
 * Keeps the list of recent documents and the last dialog folder in memory, and writes both to the
 * settings after a change when there is a store.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vitaro {
namespace {

const QString kFilesKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");


} // namespace

RecentFiles::RecentFiles() = default;

// The store must not be null here, as it is read without a check. Empty and repeated paths are
// skipped, and the earlier, newer entry is the one kept.
RecentFiles::RecentFiles(std::unique_ptr<QSettings> store) : store_(std::move(store))
{
    for (const QString& path : store_->value(kFilesKey).toStringList()) {
        if (!path.isEmpty() && !files_.contains(path) && files_.size() < kMaxFiles)
            files_ << path;
    }
    lastFolder_ = store_->value(kFolderKey).toString();
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::add(const QString& path)
{
    // The absolute form makes a relative and a full path to one file count as the same entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kMaxFiles)
        files_.removeLast();
    store();
}

void RecentFiles::remove(const QString& path)
{
    // The path is compared as text, so it must be given as files() lists it. Nothing is written
    // when it was not there.
    if (files_.removeAll(path) > 0)
        store();
}

void RecentFiles::noteChosenFile(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
    store();
}

void RecentFiles::store()
{
    if (!store_)
        return;
    store_->setValue(kFilesKey, files_);
    store_->setValue(kFolderKey, lastFolder_);
    store_->sync();
}

} // namespace vitaro
