#pragma once

#include <QKeySequence>

class QWidget;

namespace vitaro {

// Whether a field takes back its own typing with the undo key: an editable line, memo,
// number box or date. The window's own undo leaves such a field its keys.
bool undoesOwnTyping(const QWidget* field);

// Sends a standard key to the field that has the focus, as if typed there: every kind of
// field (line, memo, number box, date) then cuts, copies, pastes, undoes or selects its own
// way. Nothing happens when no widget has the focus.
void sendToFocusedField(QKeySequence::StandardKey key);

} // namespace vitaro
