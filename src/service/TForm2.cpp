#include "TForm2.h"

#include "RecordFields.h"
#include "formats/Error.h"
#include "sheet/RecordFiles.h"

namespace vitaro {

using Text = RecordEditor::Text;

TForm2::TForm2(RecordStore& records, RecordEditor& form1, QObject* parent)
    : QObject(parent), records_(records), form1_(form1)
{
    setObjectName(QStringLiteral("Form2"));
}

TForm2::~TForm2() = default;

void TForm2::setAppDir(const QString& appDir)
{
    AppDir = appDir;
    records_.setFolder(appDir);
}

void TForm2::CSVselecter_switch(bool sw)
{
    if (sw)
        records_.start();
    else
        records_.stop();
}

bool TForm2::csv_set3(const QString& csvname, int i, bool sw)
{
    Q_UNUSED(csvname); // the store reads the one record table of the working folder
    if (sw)
        records_.invalidate();
    const auto count = recordfiles::countIfValid(AppDir);
    if (!count)
        return true;
    if (i < 1 || *count < i)
        return false;
    try {
        showRecord(form1_, records_.read(i));
    } catch (const std::exception&) {
        // A record that cannot be read keeps the fields set so far: the editor shows what
        // could be read, and the number still names the record the user asked for.
    }
    return true;
}

bool TForm2::save_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname); // the file saved is always the record table file
    if (i < 1 || i > recordfiles::countOrZero(AppDir))
        throw Error(QStringLiteral("上書きする経歴がありません。"));
    const QString details = form1_.text(Text::Memo3);
    if (const QString tidy = tidyDetails(details); tidy != details)
        form1_.setText(Text::Memo3, tidy);
    records_.overwrite(i, editedRecord(form1_));
    return false;
}

bool TForm2::setinsert_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname);
    records_.insert(i, editedRecord(form1_));
    return false;
}

bool TForm2::setDelete_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname);
    records_.remove(i);
    clearRecordFields(form1_);
    return false;
}

} // namespace vitaro
