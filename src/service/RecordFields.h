#pragma once

#include "RecordEditor.h"

#include <QString>

namespace vitaro {

// The editor of a new record: today's date in both pickers, empty texts, no role checked.
void clearRecordFields(RecordEditor& editor);

// The details text without its empty lines, looked at from the last line up to the second:
// the first line stays even when empty, and a line of blanks is not empty. Lines are
// separated by CR LF.
QString tidyDetails(const QString& details);

} // namespace vitaro
