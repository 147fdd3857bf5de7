#include "ControlText.h"
#include "TForm1.h"
#include "formats/Clock.h"
#include "formats/CounterFile.h"
#include "formats/FileIo.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"
#include "formats/RoleLabelsFile.h"
#include "service/Dialogs.h"
#include "service/RecordFilesBackup.h"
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
    // The counter always counts what the table holds, so that the two never disagree: the
    // old records when the table could not be emptied, and the table is put back when the
    // counter cannot follow it.
    if (!lines::writeLinesFile(AppDir + rolelabels::kFileName, {}))
        dialogs_.showMessage(kInitFailed);
    const QString tablePath = AppDir + QStringLiteral("set.csv");
    const RecordFilesBackup records(AppDir);
    const bool emptied = bool(io::writeFileAtomic(tablePath, QByteArray()));
    if (!emptied)
        dialogs_.showMessage(kInitFailed);
    std::optional<qsizetype> held = 0;
    if (!emptied) {
        const auto table = io::readFile(tablePath);
        held = table ? std::optional(records::decodeTable(*table).size()) : std::nullopt;
    }
    if (!held || !lines::writeLinesFile(AppDir + QStringLiteral("count.ini"),
                                        counter::withCount({}, int(*held)))) {
        if (emptied)
            records.restore();
        dialogs_.showMessage(kInitFailed);
    }

    PageControl1->show();
}

} // namespace vitaro
