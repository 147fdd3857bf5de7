#include "ControlText.h"
#include "RecordUndo.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "formats/Clock.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"
#include "service/Dialogs.h"
#include "service/RecordFiles.h"
#include "service/TForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace vitaro {

namespace {

const QString kInitFailed = QStringLiteral("初期化に失敗しました");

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
    if (Form2) {
        Form2->CSVselecter_switch(false);
        Form2->CSVselecter_switch(true);
    }

    const QString blank = QStringLiteral(" ");
    for (QLineEdit* edit : {Edit2, Edit1, Edit8, Edit9, Edit3})
        edit->setText(blank);
    DateTimePicker1->setDate(clock::today());
    setSexText(QString());
    clearNumberBox(ComboBox2);
    clearNumberBox(ComboBox3);
    count_i = 0; // no record is current, as the empty number box says
    for (QLineEdit* edit : {Edit5, Edit6, Edit7})
        edit->setText(QString());
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3, Memo4, Memo5})
        memo->clear();
    for (int n = 1; n <= rolelabels::kRoleCount; ++n)
        CheckBox(n)->setChecked(false);
    DateTimePicker2->setDate(clock::today());
    DateTimePicker3->setDate(clock::today());
    const QStringList labels = rolelabels::defaultLabels();
    for (int n = 1; n <= rolelabels::kRoleCount; ++n)
        CheckBox(n)->setText(labels[n - 1]);

    // The three writes are independent: each failure is reported and the next one goes on.
    // The counter always counts what the table holds (see recordfiles::resetToEmpty).
    if (!lines::writeLinesFile(AppDir + rolelabels::kFileName, {}))
        dialogs_.showMessage(kInitFailed);
    const recordfiles::ResetResult records = recordfiles::resetToEmpty(AppDir);
    if (!records.tableEmptied)
        dialogs_.showMessage(kInitFailed);
    if (!records.counterWritten)
        dialogs_.showMessage(kInitFailed);

    PageControl1->show();
    changes_->markUnchanged();
}

void TForm1::NewSheetClick()
{
    if (maySetSheetAside())
        Button8Click();
}

} // namespace vitaro
