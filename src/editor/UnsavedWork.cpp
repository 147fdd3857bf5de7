#include "RecoveryKeeper.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "service/CommandBoundary.h"
#include "service/Dialogs.h"

#include <QFileInfo>

namespace vitaro {

namespace {

const QString kNotSaved = QStringLiteral("経歴書は保存されていません。保存しますか？");
const QString kRestore =
    QStringLiteral("前回、保存されずに終了した経歴書があります。復元しますか？");

// A copy as the question lists it: its document's file name (a new sheet has none) and
// when it was last written.
QString describe(const RecoveryCopy& copy)
{
    const QString name = copy.documentFile.isEmpty() ? QStringLiteral("無題")
                                                     : QFileInfo(copy.documentFile).fileName();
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
    if (!changes_->evaluate())
        return true;
    switch (dialogs_.askYesNoCancel(kNotSaved)) {
    case Answer::Yes: {
        // The save command as 上書き保存 runs it; its failures are reported on the way.
        bool saved = false;
        runCommand(dialogs_, [this, &saved] { saved = saveInPlace(); });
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
    QStringList choices;
    for (const RecoveryCopy& copy : copies)
        choices << describe(copy);
    // Copies not chosen stay where they are until this run closes cleanly.
    const std::optional<int> chosen = dialogs_.chooseOne(kRestore, choices);
    if (!chosen)
        return;
    const RecoveryCopy& copy = copies.at(*chosen);
    try {
        loadDocument(copy.file, copy.documentFile, true);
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
