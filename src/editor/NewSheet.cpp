#include "ControlText.h"
#include "RecordUndo.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "formats/Clock.h"
#include "formats/RoleLabelsFile.h"
#include "service/Dialogs.h"
#include "sheet/SheetFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace vitaro {

namespace {

void clearNumberBox(QComboBox* box)
{
    box->clear();
    box->setEditText(QString());
}

} // namespace

// New: an empty sheet in the editor and in the working folder, without a question.
void TForm1::Button8Click()
{
    DocumentFile.clear();
    // The records about to be emptied (or replaced by an opened document's) are no longer
    // the ones the steps were made on.
    recordUndo().clear();
    restartRecordSpreadsheet();

    showSheet(*this, sheetfile::newSheet(clock::today(), readSnapshot(*this)));
    clearNumberBox(ComboBox2);
    clearNumberBox(ComboBox3);
    count_i = 0; // no record is current, as the empty number box says
    newRecordAfter = 0;
    for (QLineEdit* edit : {Edit5, Edit6, Edit7})
        edit->setText(QString());
    Memo3->clear();
    for (int n = 1; n <= rolelabels::kRoleCount; ++n)
        CheckBox(n)->setChecked(false);
    DateTimePicker2->setDate(clock::today());
    DateTimePicker3->setDate(clock::today());
    showMessages(dialogs_, sheetfile::resetWorkingFiles(AppDir));

    PageControl1->show();
    showDocumentName();
    changes_->markUnchanged();
}

void TForm1::NewSheetClick()
{
    if (maySetSheetAside())
        Button8Click();
}

} // namespace vitaro
