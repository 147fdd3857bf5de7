#pragma once

#include "formats/FileIo.h"
#include "formats/SheetDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <memory>

class QLockFile;

namespace vitaro {

// The files of one recovery copy in the recovery folder, all named after the running copy of
// the program that keeps it ("<pid>-<start time>"): the copy itself, a complete document;
// the side file naming the document the sheet belonged to; the folder it is staged in; and
// the lock its writer holds while it runs.
struct RecoveryPaths {
    QString copy;  // <id>.vtr
    QString name;  // <id>.name: the document's file name in UTF-8, empty for a new sheet
    QString stage; // <id>.stage/
    QString lock;  // <id>.lock
};

// What a recovery copy is made of, taken from the window and the working folder at one
// moment. Nothing in it refers to either, so it can be written from any thread.
struct RecoverySnapshot {
    sheetdoc::SavedSheet sheet;
    sheetdoc::WorkingCopies files;
    QString documentFile; // the document the sheet belongs to; empty for a new sheet
};

// A copy left by a run that no longer runs.
struct RecoveryCopy {
    QString id;
    QString file;         // the copy, a complete document
    QString documentFile; // from its side file as written there: nothing checked; empty for a
                          // new sheet and for a side file too long to name a path
    QDateTime written;    // when it was last written
};

// A side file names one path; one longer than this names none and is not read further.
inline constexpr qint64 kMaxRecoveryNameBytes = 4096;
// The path a side file names, read up to kMaxRecoveryNameBytes; empty when there is none.
QString readRecoveryName(const QString& path);

// Writes a recovery copy as the save command writes a document (the same staging and
// packing): the whole sheet staged, then its side file, then the copy packed over paths.copy
// atomically. Every file it makes is 0600, every folder 0700. Any thread may call it; a
// failure leaves an earlier copy whole.
io::Result writeRecoveryCopy(const RecoverySnapshot& snapshot, const RecoveryPaths& paths);
// Removes a copy's staging folder, its side file, the copy and any temporary file a write of
// them left; the lock is its owner's business.
void removeRecoveryCopy(const RecoveryPaths& paths);

// The recovery folder as one run sees it: its own copy, kept under its lock while it runs,
// and the copies of runs that ended without cleaning up, which it claims (takes their locks)
// so that no other running copy offers them too. Used from one thread.
class RecoveryStore {
public:
    // ownId: the name of this run's copy; by default from the process id and the time.
    explicit RecoveryStore(QString folder, QString ownId = {});
    // Releases every lock; the files stay.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The per-user state folder's recovery folder: $XDG_STATE_HOME (~/.local/state) +
    // "/Vitaro/recovery".
    static QString defaultFolder();

    const QString& folder() const { return folder_; }
    const QString& ownId() const { return ownId_; }
    RecoveryPaths ownPaths() const { return pathsOf(ownId_); }
    RecoveryPaths pathsOf(const QString& id) const;

    // Makes the folder (0700) and takes this run's lock; once it is held, nothing more. A
    // failure says why, and the next call tries again.
    io::Result lockOwn();

    // The copies whose writer no longer runs (its lock is free or left by a dead process),
    // newest first, each claimed by this run from now on. Copies claimed before are not
    // listed again. A run killed before it packed its first copy left the sheet staged whole
    // with its side file: it is packed here and listed like the others. What such a run left
    // that holds no whole sheet (a side file, a lock, a staging folder without its side file,
    // a temporary file) is removed.
    QList<RecoveryCopy> claimOrphans();
    // A claimed copy becomes this run's own: its later writes replace it. This run's
    // earlier copy, if any, is removed. False when id is not a claimed copy.
    bool adopt(const QString& id);

    // This run's copy, removed (its lock is kept while the run goes on).
    void removeOwn();
    // This run's lock let go, at its end; the copy, if any, stays for a later run.
    void releaseOwn();
    // The claimed copies, removed with their locks.
    void removeClaimed();
    // The claimed copies' locks let go, the copies kept for a later run.
    void releaseClaimed();

private:
    QString folder_;
    QString ownId_;
    std::unique_ptr<QLockFile> ownLock_;
    std::map<QString, std::unique_ptr<QLockFile>> claimed_;
};

} // namespace vitaro
