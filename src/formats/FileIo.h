#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace vitaro::io {

// Every file the program reads or writes goes through these functions. Each returns whether
// it succeeded and, when it did not, why: a message for the user from formats/FileErrors.h
// that names the file.
using Result = vitaro::Result<void>;

// Replaces path with bytes: written to a temporary file in the same folder, flushed to
// disk, then renamed over path. A failure at any step leaves the old file as it was.
Result writeFileAtomic(const QString& path, const QByteArray& bytes);

// Copies src over dst the same way (read whole, then written atomically).
Result copyFile(const QString& src, const QString& dst);

// Removes one file, or one empty folder; a symbolic link is removed, never followed.
Result removeFile(const QString& path);
Result removeEmptyDir(const QString& path);

// Reads the whole file, or says why it cannot be read.
vitaro::Result<QByteArray> readFile(const QString& path);

// Makes path a folder, with any folder above it that is missing; one that exists is kept.
Result makeFolder(const QString& path);

// While one lives, what this thread writes through these functions is for its owner alone:
// new files are made 0600, and the folders makeFolder() makes are 0700, path itself also
// when it existed. For copies of a sheet kept outside the user's documents; scopes nest.
class PrivateFiles {
public:
    PrivateFiles();
    ~PrivateFiles();
    PrivateFiles(const PrivateFiles&) = delete;
    PrivateFiles& operator=(const PrivateFiles&) = delete;

private:
    bool outer_;
};

// While one lives, what this thread writes through these functions is scratch that the run
// removes again (the working folder of a run without a window): still written to a temporary
// file and renamed over its target, but not flushed to disk on the way. Scopes nest.
class ScratchFiles {
public:
    ScratchFiles();
    ~ScratchFiles();
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

private:
    bool outer_;
};

// A temporary file beside a target, for writers that write by file name (a spreadsheet
// library, say). commit() flushes it to disk and renames it over the target; a temporary
// file that was never committed is removed when the object goes.
class AtomicFile {
public:
    explicit AtomicFile(QString target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the (empty) temporary file; its path is tempPath() afterwards.
    Result open();
    const QString& tempPath() const { return temp_; }
    const QString& target() const { return target_; }
    Result commit();

private:
    QString target_;
    QString temp_;
    bool committed_ = false;
};

// Test seam for fault injection. The injector is asked before every step of every write
// made through this file; returning true makes that step fail as the system would.
enum class Step { Create, Write, Sync, Rename, Remove };
using FaultInjector = std::function<bool(Step step, const QString& path)>;
void setFaultInjector(FaultInjector injector); // an empty function removes it

} // namespace vitaro::io
