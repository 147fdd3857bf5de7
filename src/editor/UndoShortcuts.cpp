#include "UndoShortcuts.h"

#include "FocusedField.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vitaro {
namespace {

bool isOneOf(const QKeyEvent* event, const QAction* action)
{
    const QKeySequence pressed(event->keyCombination());
    for (const QKeySequence& keys : action->shortcuts()) {
        if (keys == pressed)
            return true;
    }
    return false;
}

} // namespace

UndoShortcuts::UndoShortcuts(QWidget& window, QAction* undo, QAction* redo)
    : QObject(&window), window_(window), undo_(undo), redo_(redo)
{
    setObjectName(QStringLiteral("UndoShortcuts"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    window_.addAction(undo_);
    window_.addAction(redo_);
    // The shortcut override is sent to the field with the focus, which may be any widget of
    // the window: only the application sees them all.
    qApp->installEventFilter(this);
}

bool UndoShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    QWidget* field = QApplication::focusWidget();
    if (!target || target->window() != &window_ || !field || !undoesOwnTyping(field))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = isOneOf(key, undo_);
    if (!undo && !isOneOf(key, redo_))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted, the key goes to the field as a key press instead of to the shortcut.
        key->accept();
        return true;
    }
    // A key the platform does not give fields for undo or redo (Ctrl+Y on most desktops
    // but Windows) is turned into the one it gives them.
    const QKeySequence::StandardKey standard = undo ? QKeySequence::Undo : QKeySequence::Redo;
    if (key->matches(standard))
        return false;
    sendToFocusedField(standard);
    return true;
}

} // namespace vitaro
