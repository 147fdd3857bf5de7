#pragma once

#include <QDate>
#include <QString>

namespace vitaro {

// The record input controls of the main window, as the record operations reach them:
// the two date pickers, the three one-line edits, the eight role check boxes and the
// details memo. The main window implements it; tests can use a plain one.
class RecordEditor {
public:
    enum class Date { DateTimePicker2, DateTimePicker3 };
    enum class Text { Edit5, Edit6, Edit7, Memo3 }; // Memo3: lines separated by CR LF

    virtual ~RecordEditor() = default;
    virtual QDate date(Date which) const = 0;
    virtual void setDate(Date which, const QDate& value) = 0;
    virtual QString text(Text which) const = 0;
    virtual void setText(Text which, const QString& value) = 0;
    virtual bool checked(int box) const = 0; // box 1..8: CheckBox1..CheckBox8
    virtual void setChecked(int box, bool value) = 0;
};

} // namespace vitaro
