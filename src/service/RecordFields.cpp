/*
 * Moves a record between the editor's controls and a Record, and tidies its details text.
 * showRecord and editedRecord pair the same controls with the same fields, so a field added to one
 * belongs in the other too.
 */
#include "RecordFields.h"

#include "formats/Clock.h"
#include "formats/Error.h"
#include "formats/RecordTable.h"

#include <QStringList>

namespace vitaro {

namespace {

// The date is read before the control is touched, so a text that is no date throws without
// changing that picker.
QDate readDate(const QString& text)
{
    const auto date = records::readDateText(text);
    if (!date)
        throw Error(u'\'' + text + QStringLiteral("\' は正しい日付ではありません。"));
    return *date;
}

} // namespace

using Date = RecordEditor::Date;
using Text = RecordEditor::Text;

Record editedRecord(const RecordEditor& e)
{
    Record record;
    record.startDate = records::dateText(e.date(Date::DateTimePicker2));
    record.endDate = records::dateText(e.date(Date::DateTimePicker3));
    record.summary = e.text(Text::Edit5);
    record.environment = e.text(Text::Edit6);
    record.language = e.text(Text::Edit7);
    for (int box = 1; box <= Record::kRoleCount; ++box)
        record.roles[std::size_t(box - 1)] = e.checked(box);
    record.details = e.text(Text::Memo3);
    return record;
}

void showRecord(RecordEditor& e, const Record& record)
{
    // The dates go first: an unreadable start date leaves the whole editor as it was, while an
    // unreadable end date leaves only the new start date behind.
    e.setDate(Date::DateTimePicker2, readDate(record.startDate));
    e.setDate(Date::DateTimePicker3, readDate(record.endDate));
    e.setText(Text::Edit5, record.summary);
    e.setText(Text::Edit6, record.environment);
    e.setText(Text::Edit7, record.language);
    for (int box = 1; box <= Record::kRoleCount; ++box)
        e.setChecked(box, record.roles[std::size_t(box - 1)]);
    e.setText(Text::Memo3, record.details);
}

void clearRecordFields(RecordEditor& editor)
{
    // Read once, so both pickers get the same day even around midnight.
    const QDate today = clock::today();
    editor.setDate(RecordEditor::Date::DateTimePicker2, today);
    editor.setDate(RecordEditor::Date::DateTimePicker3, today);
    for (auto which : {RecordEditor::Text::Edit5, RecordEditor::Text::Edit6,
                       RecordEditor::Text::Edit7, RecordEditor::Text::Memo3})
        editor.setText(which, QString());
    for (int box = 1; box <= 8; ++box)
        editor.setChecked(box, false);
}

QString tidyDetails(const QString& details)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList lines = details.split(lineEnd);
    // Going from the end keeps the positions still to be visited valid after a removal. Stopping
    // at 1 spares the first line: two empty lines followed by "a" become one empty line and "a",
    // and a line end after the last line disappears.
    for (qsizetype k = lines.size() - 1; k >= 1; --k) {
        if (lines[k].isEmpty())
            lines.removeAt(k);
    }
    return lines.join(lineEnd);
}

} // namespace vitaro
