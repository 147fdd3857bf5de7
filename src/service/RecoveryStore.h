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
    QString documentFile; // from its side file; empty for a new sheet
    QDateTime written;    // when it was last written
};

// Writes a recovery copy as the save command writes a document (the same staging and
// packing), over paths.copy atomically, then its side file. Any thread may call it; a
// failure leaves an earlier copy whole.
io::Result writeRecoveryCopy(const RecoverySnapshot& snapshot, const RecoveryPaths& paths);
// Removes a copy, its side file and its staging folder; the lock is its owner's business.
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

    // Makes the folder and takes this run's lock, once; false when either cannot be done.
    bool lockOwn();

    // The copies whose writer no longer runs (its lock is free or left by a dead process),
    // newest first, each claimed by this run from now on. Copies claimed before are not
    // listed again.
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
