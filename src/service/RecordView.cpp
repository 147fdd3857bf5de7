/*
 * Copies the editor's input controls into a plain value and writes them back. Both directions must
 * cover the same controls, or a restored view would leave one of them showing stale input.
 */
#include "RecordView.h"

namespace vitaro {

using Date = RecordEditor::Date;
using Text = RecordEditor::Text;

RecordView RecordView::fieldsOf(const RecordEditor& editor)
{
    RecordView view;
    view.startDate = editor.date(Date::DateTimePicker2);
    view.endDate = editor.date(Date::DateTimePicker3);
    view.summary = editor.text(Text::Edit5);
    view.environment = editor.text(Text::Edit6);
    view.language = editor.text(Text::Edit7);
    view.details = editor.text(Text::Memo3);
    // Check boxes are numbered from 1 and the array from 0, so box 8 lands in roles[7].
    for (int box = 1; box <= int(view.roles.size()); ++box)
        view.roles[std::size_t(box - 1)] = editor.checked(box);
    return view;
}

void RecordView::showFields(RecordEditor& editor) const
{
    editor.setDate(Date::DateTimePicker2, startDate);
    editor.setDate(Date::DateTimePicker3, endDate);
    editor.setText(Text::Edit5, summary);
    editor.setText(Text::Edit6, environment);
    editor.setText(Text::Edit7, language);
    for (int box = 1; box <= int(roles.size()); ++box)
        editor.setChecked(box, roles[std::size_t(box - 1)]);
    editor.setText(Text::Memo3, details);
}

qsizetype RecordView::storedBytes() const
{
    qsizetype chars = 0;
    // size() counts UTF-16 units of two bytes each, so 100 of them add 200 bytes; spare string
    // capacity is not counted.
    for (const QString* text : {&summary, &environment, &language, &details, &number, &target})
        chars += text->size();
    return qsizetype(sizeof(RecordView)) + chars * qsizetype(sizeof(QChar));
}

} // namespace vitaro
