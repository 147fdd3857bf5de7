/*
 * Tells whether the editor has unsaved changes by replaying on a copy what the window would show.
 * The copy starts with the editor's fields, then the stored record or the empty fields are put
 * over them. Editor and copy are then read back as records and compared, so neither the window nor
 * the store's record is changed by the check.
 */
#include "RecordDraft.h"

#include "RecordFields.h"
#include "RecordView.h"
#include "sheet/FieldText.h"
#include "sheet/RecordStore.h"

#include <exception>

namespace vitaro {
namespace {

// An editor in memory that keeps its fields as the window's controls keep them.
class FieldCopy : public RecordEditor {
public:
    explicit FieldCopy(const RecordEditor& from) : view_(RecordView::fieldsOf(from)) {}

    QDate date(Date which) const override
    {
        return which == Date::DateTimePicker2 ? view_.startDate : view_.endDate;
    }
    // Setters pass values through the conversions of the controls. Without them, a stored value
    // that a control shows differently would look like an edit by the user.
    void setDate(Date which, const QDate& value) override
    {
        (which == Date::DateTimePicker2 ? view_.startDate : view_.endDate) =
            fieldtext::dateBoxDate(value);
    }
    QString text(Text which) const override
    {
        switch (which) {
        case Text::Edit5: return view_.summary;
        case Text::Edit6: return view_.environment;
        case Text::Edit7: return view_.language;
        case Text::Memo3: break;
        }
        return view_.details;
    }
    void setText(Text which, const QString& value) override
    {
        switch (which) {
        case Text::Edit5: view_.summary = fieldtext::lineBoxText(value); return;
        case Text::Edit6: view_.environment = fieldtext::lineBoxText(value); return;
        case Text::Edit7: view_.language = fieldtext::lineBoxText(value); return;
        case Text::Memo3: view_.details = fieldtext::memoText(value); return;
        }
    }
    // Boxes count from 1 and roles from 0, so box 1 is role 0.
    bool checked(int box) const override { return view_.roles.at(std::size_t(box - 1)); }
    void setChecked(int box, bool value) override { view_.roles.at(std::size_t(box - 1)) = value; }

private:
    RecordView view_;
};

// Applied to both sides of the comparison, so details that differ only by an empty line between
// "a" and "b" count as equal.
Record asStored(Record record)
{
    record.details = tidyDetails(record.details);
    return record;
}

} // namespace

bool editorHoldsDraft(const RecordEditor& editor, RecordStore& store, int current)
{
    FieldCopy shown(editor);
    if (current > 0) {
        try {
            // If reading fails, the copy still equals the editor and no draft is reported. If only
            // the end date is unreadable, the start date has already been set, so a difference in
            // it still counts.
            showRecord(shown, store.read(current));
        } catch (const std::exception&) {
            // What could not be read was never shown: the editor kept its fields there.
        }
    } else {
        clearRecordFields(shown);
    }
    return asStored(editedRecord(editor)) != asStored(editedRecord(shown));
}

} // namespace vitaro
