#pragma once

#include "RecordEditor.h"

namespace vitaro {

class RecordStore;

// Whether the record editor holds changes no record command has stored: its fields differ
// from record current of the store as the editor would show it, or, with no current record
// (0), from the fields of a new record. Changes a store would not keep (empty lines of the
// details after the first) do not count. A record that cannot be read counts as shown.
bool editorHoldsDraft(const RecordEditor& editor, RecordStore& store, int current);

} // namespace vitaro
