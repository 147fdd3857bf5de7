#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace vitaro {

// The folder an open sheet lives in while the program runs, and the lock that keeps a
// second running copy out of it. The lock is a file beside the folder ("temp.lock" for
// "temp/"), held until release() or destruction; a lock left by a process that has died is
// taken over.
class WorkingFolder {
public:
    // Whether new files can be made in a folder; tests give their own.
    using WritableCheck = std::function<bool(const QString& dir)>;

    // The program's folder + "temp/" when the program's folder is writable, else the
    // per-user data folder + "temp/"; when that folder is locked by another copy, "temp-2/",
    // "temp-3/" … of the same base. An empty userDataDir means the standard per-user one.
    // An installed program (one in a folder named "bin") always takes the per-user folder.
    static std::unique_ptr<WorkingFolder> acquire(const QString& programDir,
                                                  const QString& userDataDir = {},
                                                  const WritableCheck& writable = {});

    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The folder, ending with "/".
    const QString& path() const { return path_; }
    bool isLocked() const;
    void release();

    // The standard per-user data folder of the program.
    static QString defaultUserDataDir();

private:
    WorkingFolder(QString path, std::unique_ptr<QLockFile> lock);
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vitaro
