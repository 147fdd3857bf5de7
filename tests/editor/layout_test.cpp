#include "EditorFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QCoreApplication>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Every visible control of the window gets at least the room its contents ask for and lies
// inside the window.
void expectNothingClipped(QWidget* window, int page)
{
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(page);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The tab bar's own scroll buttons are not the window's controls.
        if (!w->isVisible() || w->isWindow() || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w);
        if (!control)
            continue;
        const QString what = w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
        const QSize want = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)
                               ? w->sizeHint()
                               : w->minimumSizeHint();
        EXPECT_GE(w->width(), want.width()) << what.toStdString();
        EXPECT_GE(w->height(), want.height()) << what.toStdString();
        const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client.contains(placed)) << what.toStdString();
    }
}

using Layout = EditorTest;

TEST_F(Layout, DesignSizeHoldsEveryControl)
{
    start();
    TForm1& f = form();
    // The client area below the menu bar keeps the design size; the window grows by the bar.
    const QMenuBar* bar = f.findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(f.size(), QSize(842, 531 + bar->height()));
    EXPECT_EQ(f.Panel1->y(), bar->height());
    EXPECT_EQ(f.Panel1->height(), 137);
    for (int page = 0; page < 5; ++page)
        expectNothingClipped(&f, page);
}

TEST_F(Layout, LargerFontsGrowTheWindowInsteadOfClipping)
{
    start();
    TForm1& f = form();
    QFont big = f.font();
    big.setPointSize(13);
    f.setFont(big);
    QCoreApplication::processEvents(); // the layouts take the new font
    f.resize(f.size().expandedTo(f.minimumSizeHint()));
    QCoreApplication::processEvents();
    EXPECT_GT(f.Panel1->height(), 137);
    expectNothingClipped(&f, 2);
}

} // namespace
