#include "DateBox.h"

#include "sheet/TypedDate.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>

#include <algorithm>

namespace vitaro {
namespace {

// The numbers of a date's text (year, month, day in the order shown) by position.
struct Part {
    int start;
    int length;
    int end() const { return start + length; }
};

QList<Part> numberParts(const QString& text)
{
    QList<Part> parts;
    for (int k = 0; k < text.size(); ++k) {
        if (!text[k].isDigit())
            continue;
        if (parts.isEmpty() || parts.last().end() != k)
            parts.append({k, 0});
        ++parts.last().length;
    }
    return parts;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    // QDateTimeEdit follows the cursor from section to section and reads the text whenever it
    // crosses into another, which puts the date back over a text still being typed. The box
    // leaves the text to the user and steps by the cursor itself (stepBy).
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    lineEdit()->installEventFilter(this);
}

void DateBox::setRefusal(std::function<void(const QString& message)> refusal)
{
    refusal_ = std::move(refusal);
}

QString DateBox::refusalMessage(const QString& typed)
{
    return QStringLiteral("'%1' は有効な日付ではありません。").arg(typed);
}

QString DateBox::dateText() const
{
    return textFromDateTime(dateTime());
}

bool DateBox::hasTypedText() const
{
    return lineEdit()->text() != dateText();
}

void DateBox::showDate()
{
    // The same date again: nothing changes but the text, which becomes the date's.
    setDate(date());
}

bool DateBox::acceptTypedText()
{
    const QString typed = lineEdit()->text();
    const std::optional<QDate> read = readTypedDate(typed);
    if (read && *read >= minimumDate() && *read <= maximumDate()) {
        setDate(*read); // the text becomes the date's, even when the date stays the same
        return true;
    }
    showDate();
    if (refusal_)
        refusal_(refusalMessage(typed));
    return false;
}

QValidator::State DateBox::validate(QString& text, int& pos) const
{
    // Any text may stand while it is typed; it is read when the editing ends.
    if (text != dateText())
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

void DateBox::stepBy(int steps)
{
    // The number the cursor is in or just after, or the one a selection ends in; after a
    // typed date, the last.
    const QLineEdit* edit = lineEdit();
    int cursor = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    if (hasTypedText()) {
        if (!acceptTypedText())
            return;
        cursor = int(dateText().size());
    }
    const QList<Part> parts = numberParts(dateText());
    if (parts.isEmpty())
        return;
    const auto at = std::find_if(parts.cbegin(), parts.cend(),
                                 [cursor](const Part& p) { return cursor <= p.end(); });
    const int index = int(at == parts.cend() ? parts.size() - 1 : at - parts.cbegin());
    const QDate now = date();
    QDate next;
    switch (sectionAt(index)) {
    case YearSection:
        next = now.addYears(steps);
        break;
    case MonthSection:
        next = now.addMonths(steps);
        break;
    default:
        next = now.addDays(steps);
        break;
    }
    setDate(std::clamp(next, minimumDate(), maximumDate()));
    const Part part = numberParts(dateText()).value(index);
    lineEdit()->setSelection(part.start, part.length);
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (isReadOnly())
        return enabled;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    return enabled;
}

bool DateBox::event(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !hasTypedText())
        return QDateEdit::event(event);
    const bool handled = QDateEdit::event(event);
    // A key the box does not keep is a shortcut of the window, whose command reads the date:
    // the typed one becomes it first.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!event->isAccepted() && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !isModifierKey(key->key()))
        acceptTypedText();
    return handled;
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (hasTypedText())
            acceptTypedText();
        selectAll();
        // As in the date edit, the key goes on to the window; but the date is read only
        // once, and is no change when it stays the same.
        event->ignore();
        Q_EMIT editingFinished();
        return;
    case Qt::Key_Escape:
        if (hasTypedText()) {
            showDate();
            selectAll();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Every other key edits the text as in a line edit (the date edit would take a separator
    // as a jump to the next section); Up and Down step.
    QAbstractSpinBox::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    if (hasTypedText()) {
        // Back from a menu or another window: the typing goes on (the date edit would put the
        // date back).
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        selectOnRelease_ = true; // the press places the cursor; the release selects
        break;
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    selectOnRelease_ = false;
    if (hasTypedText()) {
        // A menu or another window has the focus for a while: the typing is not over.
        if (event->reason() == Qt::PopupFocusReason ||
            event->reason() == Qt::ActiveWindowFocusReason) {
            QCoreApplication::sendEvent(lineEdit(), event);
            QWidget::focusOutEvent(event);
            return;
        }
        acceptTypedText();
    }
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    // The calendar opens on the typed date; a text that is no date opens none.
    if (hasTypedText() && !acceptTypedText()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box: it has no sections to go through.
    return QWidget::focusNextPrevChild(next);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        selectOnRelease_) {
        selectOnRelease_ = false;
        // A click that gave the focus selects the whole date, unless it dragged a selection.
        if (!lineEdit()->hasSelectedText())
            selectAll();
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace vitaro
