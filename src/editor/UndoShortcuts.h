#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace vitaro {

// The keys of the window's 元に戻す (Ctrl+Z) and やり直し (Ctrl+Y, Ctrl+Shift+Z). In a field that
// takes back its own typing (see undoesOwnTyping) the keys stay the field's: there they undo
// and redo the typing, whichever redo key the platform gives fields, and never a record
// command. Anywhere else in the window they trigger the actions.
class UndoShortcuts : public QObject {
    Q_OBJECT
public:
    UndoShortcuts(QWidget& window, QAction* undo, QAction* redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QAction* undo_;
    QAction* redo_;
};

} // namespace vitaro
