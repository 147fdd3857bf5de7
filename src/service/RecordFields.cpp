#include "RecordFields.h"

#include "formats/Clock.h"

#include <QStringList>

namespace vitaro {

void clearRecordFields(RecordEditor& editor)
{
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
    for (qsizetype k = lines.size() - 1; k >= 1; --k) {
        if (lines[k].isEmpty())
            lines.removeAt(k);
    }
    return lines.join(lineEnd);
}

} // namespace vitaro
