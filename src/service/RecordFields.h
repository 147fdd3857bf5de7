#pragma once

#include "RecordEditor.h"
#include "sheet/Record.h"

#include <QString>

namespace vitaro {

// The record the editor's fields make.
Record editedRecord(const RecordEditor& editor);

// Shows record, each control set in turn: a date that cannot be read throws vitaro::Error
// and leaves the controls after it as they were.
void showRecord(RecordEditor& editor, const Record& record);

// The editor of a new record: today's date in both pickers, empty texts, no role checked.
void clearRecordFields(RecordEditor& editor);

// The details text without its empty lines, looked at from the last line up to the second:
// the first line stays even when empty, and a line of blanks is not empty. Lines are
// separated by CR LF.
QString tidyDetails(const QString& details);

} // namespace vitaro
