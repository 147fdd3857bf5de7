/*
 * Decides which widgets keep the undo key for themselves, and passes standard keys on to the
 * widget with the focus. Keys travel as ordinary key events, so each widget's own handling does
 * the work.
 */
#include "FocusedField.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vitaro {

bool undoesOwnTyping(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return !line->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field))
        return !memo->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(field))
        return !text->isReadOnly();
    // isEditable comes first because a combo box that is not editable has no line edit, and
    // lineEdit() is then null.
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        return box->isEditable() && !box->lineEdit()->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field))
        return !spin->isReadOnly();
    return false;
}

void sendToFocusedField(QKeySequence::StandardKey key)
{
    QWidget* field = QApplication::focusWidget();
    // A platform may bind no key to a standard action; the sequence is then empty and has no first
    // combination to send.
    const QKeySequence sequence(key);
    if (!field || sequence.isEmpty())
        return;
    const QKeyCombination combination = sequence[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
}

} // namespace vitaro
