#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace vitaro {

// The record table and the record counter of a working folder (see RecordFiles.h) as they
// stood when the backup was taken, so that a record change that cannot be completed leaves
// both files as they were: the counter and the table always agree.
class RecordFilesBackup {
public:
    explicit RecordFilesBackup(const QString& appDir);

    // Puts back each file that no longer holds its old bytes (removes one that did not exist
    // before). Returns why a file could not be put back; empty when both are as they were.
    QStringList restore() const;

private:
    struct Saved {
        QString path;
        bool known = false;              // false: it existed but could not be read; left alone
        std::optional<QByteArray> bytes; // nullopt: there was no such file
    };
    std::array<Saved, 2> files_;
};

// Runs change. When it throws, the record files are put back as they were before it, then
// afterUndo runs, and the error goes on to the caller, with any file that could not be put
// back named in its text.
void allOrNothing(const QString& appDir, const std::function<void()>& change,
                  const std::function<void()>& afterUndo);

} // namespace vitaro
