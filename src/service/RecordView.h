#pragma once

#include "RecordEditor.h"

#include <QDate>
#include <QString>

#include <array>

namespace vitaro {

// What the record editor shows at one moment: the fields of the record input controls, the
// number of the current record and the texts of the two number boxes. Taken before and
// after a record command so that undoing or redoing it shows the editor as it was.
struct RecordView {
    QDate startDate; // DateTimePicker2
    QDate endDate;   // DateTimePicker3
    QString summary;     // Edit5
    QString environment; // Edit6
    QString language;    // Edit7
    QString details;     // Memo3, lines separated by CR LF
    std::array<bool, 8> roles{}; // CheckBox1 to CheckBox8
    int current = 0;  // the current record
    int newRecordAfter = 0; // with no current record: the one a new record was begun from
    QString number;   // the record-number box's text
    QString target;   // the move-target box's text

    // The fields of the editor; the numbers are left for the caller to fill in.
    static RecordView fieldsOf(const RecordEditor& editor);
    // Sets the editor's fields (not the numbers, which the editor's owner shows).
    void showFields(RecordEditor& editor) const;
    // What the view keeps in memory, roughly, in bytes.
    qsizetype storedBytes() const;

    friend bool operator==(const RecordView&, const RecordView&) = default;
};

} // namespace vitaro
