/*
 * Filters the key presses of the eight boxes and turns an arrow key into a step through their
 * array, one place for Up and Down and a whole column for Left and Right.
 */
#include "RoleBoxKeys.h"

#include <QCheckBox>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace vitaro {

namespace {
constexpr int kColumnHeight = 3;
}

RoleBoxKeys::RoleBoxKeys(const std::array<QCheckBox*, 8>& boxes, QObject* parent)
    : QObject(parent), boxes_(boxes)
{
    for (QCheckBox* box : boxes_)
        box->installEventFilter(this);
}

bool RoleBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows of the numeric keypad carry KeypadModifier and count too; with Shift, Ctrl or Alt the
    // key goes on to the box.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const auto at = std::find(boxes_.begin(), boxes_.end(), watched);
    if (at == boxes_.end())
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_Left: step = -kColumnHeight; break;
    case Qt::Key_Right: step = kColumnHeight; break;
    default: return false;
    }
    const int from = int(std::distance(boxes_.begin(), at));
    // From index 1, Right gives 4; from 6 it gives 9, past the last index 7, and the focus stays.
    const int to = from + step;
    // At an edge the key does nothing; it never leaves the group.
    if (to >= 0 && to < int(boxes_.size()) && boxes_[std::size_t(to)]->isVisible())
        boxes_[std::size_t(to)]->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace vitaro
