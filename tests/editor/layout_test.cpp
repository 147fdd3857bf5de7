#include "ClippingCheck.h"
#include "EditorFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QCoreApplication>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Every control of one page of the window has its room.
void expectNothingClipped(QWidget* window, int page)
{
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(page);
    vitaro::test::expectNothingClipped(window);
}

using Layout = EditorTest;

TEST_F(Layout, DesignSizeHoldsEveryControl)
{
    start();
    TForm1& f = form();
    // The client area between the menu bar and the status bar keeps the design size; the
    // window grows by the bars.
    const QMenuBar* bar = f.findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->height(), 0);
    EXPECT_GT(f.StatusBar->height(), 0);
    EXPECT_EQ(f.size(), QSize(842, 531 + bar->height() + f.StatusBar->height()));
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
