#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

namespace vitaro::test {

// The room a control needs: a word-wrapped label the height of its lines at its width; a push
// button its icon and text inside its frame (the style's extra padding may shrink); anything
// else its size hint, or its minimum for the boxes.
inline QSize neededRoom(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap())
        return {0, label->heightForWidth(label->width())};
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        QString text = button->text();
        text.remove(u'&');
        int width = button->fontMetrics().horizontalAdvance(text) + 2 * frame;
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        return {width, button->sizeHint().height() - 2 * frame};
    }
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))
        return w->sizeHint();
    return w->minimumSizeHint();
}

// Every visible control of the window gets at least the room its contents ask for and lies
// inside the window.
inline void expectNothingClipped(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The tab bar's own scroll buttons are not the window's controls.
        if (!w->isVisible() || w->isWindow() || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w);
        // A picture stretched into its label asks for its own size, not for the label's.
        auto* label = qobject_cast<QLabel*>(w);
        if (!control || (label && label->hasScaledContents()))
            continue;
        const QString what = QString::fromLatin1(w->metaObject()->className()) + u' ' +
                             (w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
        const QSize want = neededRoom(w);
        EXPECT_GE(w->width(), want.width()) << what.toStdString();
        EXPECT_GE(w->height(), want.height()) << what.toStdString();
        const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client.contains(placed)) << what.toStdString();
    }
}

} // namespace vitaro::test
