#include "RecoveryKeeper.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "formats/VisibleText.h"
#include "service/CommandBoundary.h"
#include "service/Dialogs.h"
#include "service/RestoredPath.h"

#include <QDir>

namespace vitaro {

namespace {

const QString kNotSaved = QStringLiteral("経歴書は保存されていません。保存しますか？");
const QString kRestore =
    QStringLiteral("前回、保存されずに終了した経歴書があります。復元しますか？");

// A copy as the question lists it: the whole path 上書き保存 will write it to (無題 when it
// has none), every control and direction mark in it shown as an escape, and when it was last
// written.
QString describe(const QString& target, const RecoveryCopy& copy)
{
    const QString name = target.isEmpty() ? QStringLiteral("無題")
                                          : text::visibleName(QDir::toNativeSeparators(target));
    return name + QStringLiteral("（") +
           copy.written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("）");
}

} // namespace

void TForm1::commandFinished()
{
    changes_->evaluate();
}

bool TForm1::maySetSheetAside()
{
    // A record being edited that no record command stored counts as a change: はい stores it
    // with 上書 before the save.
    bool draft = false;
    runCommand(dialogs_, [this, &draft] { draft = holdsDraft(); });
    if (!changes_->evaluate() && !draft)
        return true;
    switch (dialogs_.askYesNoCancel(kNotSaved)) {
    case Answer::Yes: {
        // The save command as 上書き保存 runs it; its failures are reported on the way.
        bool saved = false;
        runCommand(dialogs_, [this, draft, &saved] {
            if (draft)
                storeDraft();
            saved = saveInPlace();
        });
        return saved;
    }
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TForm1::enableRecovery(const QString& folder)
{
    if (!recovery_)
        recovery_ = new RecoveryKeeper(*this, *changes_, std::make_unique<RecoveryStore>(folder));
}

void TForm1::OfferRecovery()
{
    if (!recovery_)
        return;
    const QList<RecoveryCopy> copies = recovery_->claimOrphans();
    if (copies.isEmpty())
        return;
    // What a side file names is used only where it is still the sheet's document to write.
    QStringList targets;
    QStringList choices;
    for (const RecoveryCopy& copy : copies) {
        targets << restoredDocumentPath(copy.documentFile);
        choices << describe(targets.constLast(), copy);
    }
    // Copies not chosen stay where they are until this run closes cleanly.
    const std::optional<int> chosen = dialogs_.chooseOne(kRestore, choices);
    if (!chosen)
        return;
    const RecoveryCopy& copy = copies.at(*chosen);
    try {
        loadDocument(copy.file, targets.at(*chosen), true);
    } catch (...) {
        // Read, but its first record did not load: the sheet is the copy's all the same.
        if (changes_->isChanged())
            recovery_->adopt(copy.id);
        throw;
    }
    recovery_->adopt(copy.id);
}

bool TForm1::settleForSessionEnd(bool mayAsk)
{
    if (!mayAsk) {
        closeWithoutAsking_ = true;
        return true;
    }
    if (!maySetSheetAside())
        return false;
    settledSheet_ = captureSheet(*this).fingerprint;
    return true;
}

void TForm1::closeWithoutQuestion()
{
    closeWithoutAsking_ = true;
    close();
}

} // namespace vitaro
