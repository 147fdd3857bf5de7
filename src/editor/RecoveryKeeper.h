#pragma once

#include "service/RecoveryStore.h"
#include "service/RecoveryWriter.h"
#include "service/SheetFingerprint.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace vitaro {

class SheetChanges;
class TForm1;
struct CapturedSheet;

// Keeps a recovery copy of the window's sheet while it is changed: written a moment after a
// change, never more often than every few seconds, packed and written off the window's
// thread; removed as soon as the sheet is unchanged again (New, open, save). How the run
// ends decides what becomes of it (discardAll, keepNow). When a copy cannot be written (the
// folder is a file, read-only or full), the user is told once a run, and later changes try
// again.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    RecoveryKeeper(TForm1& form, SheetChanges& changes, std::unique_ptr<RecoveryStore> store);
    ~RecoveryKeeper() override;

    static constexpr int kFirstDelayMs = 1000; // after a change
    static constexpr int kMinIntervalMs = 5000; // between the starts of two writes

    RecoveryStore& store() const { return *store_; }
    // The copies of runs that ended without cleaning up, claimed by this run, newest first.
    QList<RecoveryCopy> claimOrphans() { return store_->claimOrphans(); }
    // A claimed copy that has been opened becomes this run's own copy.
    void adopt(const QString& id);

    // A clean end: this run's copy and the claimed ones removed.
    void discardAll();
    // An end without the user (a signal, the session): a changed sheet's copy is brought up
    // to date at once and kept, and the claimed copies are left for the next run.
    void keepNow();

Q_SIGNALS:
    // A copy of the sheet with this fingerprint is on disk (tests and benchmarks wait for it).
    void copyWritten(SheetFingerprint fingerprint);
    // A copy could not be written, for this reason.
    void copyFailed(const QString& reason);

private:
    void onEvaluated(bool changed, SheetFingerprint fingerprint);
    void writeSoon();
    void writeNow();
    void onWritten(quint64 generation, bool ok, const QString& reason);
    // 「復元用のコピーを保存できません（理由）。」, the first time only.
    void reportFailure(const QString& reason);
    RecoverySnapshot snapshotOf(const CapturedSheet& sheet) const;
    void stop();

    TForm1& form_;
    SheetChanges& changes_;
    std::unique_ptr<RecoveryStore> store_;
    RecoveryWriter writer_;
    QTimer timer_;
    QElapsedTimer sinceWrite_;
    std::optional<SheetFingerprint> written_;  // the copy on disk, when there is one
    std::optional<SheetFingerprint> inFlight_; // the copy being written
    bool again_ = false;      // a change came while a copy was being written
    bool mayExist_ = false;   // a copy was written or is being written
    quint64 generation_ = 0;  // counts removals: reports of writes from before one are stale
    bool stopped_ = false;
    bool failureTold_ = false;
};

} // namespace vitaro
