#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace vitaro::io {

// Every file the program writes goes through these functions. Each returns whether it
// succeeded and, when it did not, why.
struct Result {
    bool ok = true;
    QString reason; // empty when ok
    static Result success() { return {}; }
    static Result failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes: written to a temporary file in the same folder, flushed to
// disk, then renamed over path. A failure at any step leaves the old file as it was.
Result writeFileAtomic(const QString& path, const QByteArray& bytes);

// Copies src over dst the same way (read whole, then written atomically).
Result copyFile(const QString& src, const QString& dst);

// Removes one file, or one empty folder; a symbolic link is removed, never followed.
Result removeFile(const QString& path);
Result removeEmptyDir(const QString& path);

// Reads the whole file; nullopt with the reason when it cannot be read.
std::optional<QByteArray> readFile(const QString& path, QString* reason = nullptr);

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
