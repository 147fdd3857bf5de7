/*
 * Puts each text either straight into the document or aside in held_, and the first show event
 * moves a held text into the document.
 */
#include "MemoEdit.h"

#include <utility>

namespace vitaro {

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!setting_)
            held_.reset();
    });
}

void MemoEdit::setPlain(const QString& plain)
{
    if (holding_ && !isVisible() && !plain.isEmpty()) {
        // display() resets held_, so the old text is cleared first and the new one stored after.
        display(QString());
        held_ = plain;
    } else {
        display(plain);
    }
}

void MemoEdit::display(const QString& plain)
{
    setting_ = true;
    held_.reset();
    setPlainText(plain);
    setting_ = false;
}

void MemoEdit::showEvent(QShowEvent* event)
{
    if (held_)
        display(*std::exchange(held_, std::nullopt));
    QPlainTextEdit::showEvent(event);
}

} // namespace vitaro
