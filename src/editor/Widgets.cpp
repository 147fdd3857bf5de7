/*
 * Factories for the form's input widgets, so that widgets of one kind behave alike wherever they
 * are made. Each creates a widget owned by the given parent, sets it up and returns it; placing it
 * in a layout is left to the caller. Those that take a hint pass it through setHint.
 */
#include "Widgets.h"

#include "DateBox.h"
#include "MemoEdit.h"
#include "NumberList.h"
#include "OneLineText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vitaro::widgets {

// The same text serves as tooltip and as the description read by assistive tools.
void setHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(hint);
    widget->setAccessibleDescription(hint);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keeps Return from pressing the button merely because it sits in a dialog.
    b->setAutoDefault(false);
    setHint(b, hint);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& hint,
                    const QString& text)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    keepOneLine(e);
    // setText also clears the undo history, so undo cannot take the starting text away.
    e->setText(text);
    setHint(e, hint);
    return e;
}

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& hint)
{
    auto* d = new DateBox(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    // A fixed format, so dates look the same under any system locale.
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setHint(d, hint);
    return d;
}

QComboBox* numberBox(QWidget* parent, const QString& name, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Must come before the completer and lineEdit() calls below: a box that is not editable has no
    // line edit.
    c->setEditable(true);
    // The box is the model's parent, so the list is deleted with it.
    c->setModel(new NumberList(c));
    // The typed text is the box's text: no completion into list entries, no entry added
    // by Return.
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(4);
    keepOneLine(c->lineEdit());
    setHint(c, hint);
    return c;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& hint, bool wrap)
{
    auto* m = new MemoEdit(parent);
    m->setObjectName(name);
    m->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Wrapped text always fits the width and needs no horizontal bar; unwrapped lines get one when
    // they run past the edge.
    m->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next control, as in the other inputs.
    m->setTabChangesFocus(true);
    setHint(m, hint);
    return m;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    // The buddy ties the caption to its field, which lets assistive tools name the field by it.
    l->setBuddy(buddy);
    return l;
}

} // namespace vitaro::widgets
