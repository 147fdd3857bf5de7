#include "MemoEdit.h"
#include "RecoveryKeeper.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "formats/Clock.h"
#include "service/TForm2.h"
#include "service/Dialogs.h"
#include "service/WorkingFolder.h"
#include "formats/Error.h"
#include "sheet/RecordStore.h"

#include <QDateEdit>
#include <QDir>

namespace vitaro {

void TForm1::FormCreate()
{
    sw = false;
    const QDate today = clock::today();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    DateTimePicker3->setDate(today);
    count = 0;
    workingFolder_ = WorkingFolder::acquire(programDir_);
    AppDir = workingFolder_->path();
    records_->setFolder(AppDir);
    // A folder left by an earlier run is reused as it is; New reports what cannot be written.
    QDir().mkpath(AppDir);
}

void TForm1::restartRecordSpreadsheet()
{
    records_->stop();
    try {
        records_->start();
    } catch (const Error& e) {
        dialogs_.showMessage(e.message());
    }
}

void TForm1::holdTextsUntilShown()
{
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3, Memo4, Memo5}) {
        if (auto* m = qobject_cast<MemoEdit*>(memo))
            m->holdTextsUntilShown();
    }
}

void TForm1::FormShow()
{
    if (sw)
        return;
    try {
        records_->start();
    } catch (const Error& e) {
        dialogs_.showMessage(e.message());
    }
    Button8Click();
    sw = true;
}

void TForm1::FormClose()
{
    if (recovery_) {
        // A close the user answered (here, or at the session's end for the sheet as it is)
        // is clean; any other end keeps what a later run may want.
        const bool answered =
            !closeWithoutAsking_ ||
            (settledSheet_ && *settledSheet_ == captureSheet(*this).fingerprint);
        if (answered)
            recovery_->discardAll();
        else
            recovery_->keepNow();
    }
    records_->stop();
    if (Form2)
        Form2->ForceRemoveDir(AppDir);
    if (workingFolder_)
        workingFolder_->release();
}

} // namespace vitaro
