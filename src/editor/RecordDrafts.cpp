#include "RecordUndo.h"
#include "TForm1.h"
#include "service/Dialogs.h"
#include "service/RecordDraft.h"

#include <QTabWidget>

namespace vitaro {

namespace {

const QString kDraftQuestion =
    QStringLiteral("編集中の案件の変更は保存されていません。上書きしますか？");

} // namespace

bool TForm1::holdsDraft()
{
    // Before the first New or open there is no sheet, and no record to edit.
    if (!Form2 || PageControl1->isHidden())
        return false;
    return editorHoldsDraft(*this, records(), count_i);
}

void TForm1::storeDraft()
{
    // 上書 as its button runs it: one step of undo, refused without a current record.
    recordUndo().track([this] { Button10Click(); });
    commandFinished();
}

bool TForm1::mayLeaveRecord()
{
    if (!holdsDraft())
        return true;
    switch (dialogs_.askYesNoCancel(kDraftQuestion)) {
    case Answer::Yes:
        storeDraft();
        return true;
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

} // namespace vitaro
