/*
 * Turns the comparisons of SheetChanges into recovery copies on disk. A changed sheet starts a
 * timer, the timer captures the sheet and hands it to the writer, and the writer's report records
 * what the disk now holds; an unchanged sheet has its copy removed. One write runs at a time, and
 * a change during it is remembered in again_ and scheduled when the report arrives. Once stop()
 * has run, the timer and the comparisons start nothing more.
 */
#include "RecoveryKeeper.h"

#include "SheetChanges.h"
#include "TForm1.h"
#include "service/Dialogs.h"

#include <QDebug>

#include <algorithm>

namespace vitaro {
namespace {

QString failureMessage(QString reason)
{
    // The message puts its own 。 after the closing bracket, so those ending the reason are
    // dropped.
    while (reason.endsWith(u'。'))
        reason.chop(1);
    return QStringLiteral("復元用のコピーを保存できません（") + reason + QStringLiteral("）。");
}

} // namespace

RecoveryKeeper::RecoveryKeeper(TForm1& form, SheetChanges& changes,
                               std::unique_ptr<RecoveryStore> store)
    : QObject(&form), form_(form), changes_(changes), store_(std::move(store))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&changes_, &SheetChanges::evaluated, this, &RecoveryKeeper::onEvaluated);
    connect(&writer_, &RecoveryWriter::written, this, &RecoveryKeeper::onWritten);
}

RecoveryKeeper::~RecoveryKeeper() = default;

RecoverySnapshot RecoveryKeeper::snapshotOf(const CapturedSheet& sheet) const
{
    return {toSavedSheet(sheet.snapshot), sheet.files, form_.DocumentFile};
}

void RecoveryKeeper::onEvaluated(bool changed, SheetFingerprint fingerprint)
{
    if (stopped_)
        return;
    if (!changed) {
        timer_.stop();
        again_ = false;
        if (mayExist_) {
            // After any write under way, on the writer's thread.
            ++generation_;
            writer_.remove(store_->ownPaths());
            mayExist_ = false;
            written_.reset();
        }
        return;
    }
    // During a write even a return to the written_ state is scheduled, because the disk is about
    // to hold the sheet in flight instead.
    if (fingerprint != written_ || inFlight_)
        writeSoon();
}

void RecoveryKeeper::writeSoon()
{
    if (inFlight_) {
        again_ = true;
        return;
    }
    if (timer_.isActive())
        return;
    qint64 delay = kFirstDelayMs;
    // Counted from the start of the last write: 2000 ms after it the wait is max(1000, 3000) =
    // 3000 ms, 4500 ms after it max(1000, 500) = 1000 ms.
    if (sinceWrite_.isValid())
        delay = std::max<qint64>(delay, kMinIntervalMs - sinceWrite_.elapsed());
    timer_.start(int(delay));
}

// Takes the sheet as it stands now (on this thread, a read of the controls and the working
// files) and hands it to the writer.
void RecoveryKeeper::writeNow()
{
    if (stopped_ || !changes_.isChanged())
        return;
    if (inFlight_) {
        again_ = true;
        return;
    }
    const CapturedSheet sheet = captureSheet(form_);
    if (sheet.fingerprint == written_)
        return;
    if (const io::Result locked = store_->lockOwn(); !locked) {
        reportFailure(locked.reason);
        return;
    }
    inFlight_ = sheet.fingerprint;
    mayExist_ = true;
    sinceWrite_.start();
    writer_.write(snapshotOf(sheet), store_->ownPaths(), generation_);
}

void RecoveryKeeper::onWritten(quint64 generation, bool ok, const QString& reason)
{
    // Cleared before writeSoon() below, which would otherwise only set again_ and start no timer.
    const std::optional<SheetFingerprint> done = std::exchange(inFlight_, std::nullopt);
    // A report from before a removal or an adoption carries an older generation and must not set
    // written_, since that copy is no longer the one on disk.
    if (generation == generation_ && ok) {
        written_ = done;
        Q_EMIT copyWritten(*done);
    }
    if (std::exchange(again_, false) && !stopped_ && changes_.isChanged())
        writeSoon();
    if (!ok)
        reportFailure(reason);
}

void RecoveryKeeper::reportFailure(const QString& reason)
{
    Q_EMIT copyFailed(reason);
    // The signal above goes out for each failure; only the message is limited to one.
    if (stopped_ || std::exchange(failureTold_, true))
        return;
    form_.dialogs().showMessage(failureMessage(reason));
}

void RecoveryKeeper::adopt(const QString& id)
{
    writer_.waitForIdle();
    if (store_->adopt(id)) {
        ++generation_;
        written_.reset();
        mayExist_ = true; // the adopted copy is on disk
    }
}

void RecoveryKeeper::stop()
{
    stopped_ = true;
    timer_.stop();
    writer_.waitForIdle();
}

void RecoveryKeeper::discardAll()
{
    // Stopping first waits for the write under way, which could otherwise put a copy back after
    // the removal.
    stop();
    store_->removeOwn();
    store_->removeClaimed();
    store_->releaseOwn();
}

void RecoveryKeeper::keepNow()
{
    stop();
    // evaluate() still emits its signal, but onEvaluated() ignores it after stop(), so the copy of
    // an unchanged sheet is removed here.
    if (changes_.evaluate()) {
        const CapturedSheet sheet = captureSheet(form_);
        // The writer's report of the last copy may still be queued: written_ can lag, and
        // the copy is then written once more.
        if (sheet.fingerprint != written_) {
            io::Result kept = store_->lockOwn();
            if (kept)
                kept = writeRecoveryCopy(snapshotOf(sheet), store_->ownPaths());
            // No one is asked now: the run ends. Standard error still says it.
            if (!kept)
                qWarning().noquote() << failureMessage(kept.reason);
        }
    } else {
        store_->removeOwn();
    }
    store_->releaseClaimed();
    store_->releaseOwn();
}

} // namespace vitaro
