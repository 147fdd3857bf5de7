#include "NumberBoxEvents.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace vitaro {

NumberBoxEvents::NumberBoxEvents(QComboBox* box, std::function<void()> keyDown,
                                 std::function<void()> changed)
    : QObject(box), keyDown_(std::move(keyDown))
{
    // A key reaches either the box or its line edit, never both through the filters.
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [changed] { changed(); });
    connect(box, &QComboBox::activated, this, [changed] { changed(); });
}

bool NumberBoxEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        keyDown_();
    return QObject::eventFilter(watched, event);
}

} // namespace vitaro
