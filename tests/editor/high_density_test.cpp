// Run once for each screen density (QT_SCALE_FACTOR 2, 1.5 and 1.25, see CMakeLists.txt): the
// windows keep every control whole and are drawn with the screen's own pixels.
#include "ClippingCheck.h"
#include "EditorFixture.h"
#include "about/ClickableLabel.h"
#include "about/TForm3.h"
#include "editor/OutputChecksDialog.h"
#include "editor/SkillTotalsWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>

using namespace vitaro;
using namespace vitaro::test;

namespace {

double screenRatio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// The picture of a window is the window's size times the ratio: nothing is drawn at one
// pixel a point and stretched afterwards.
void expectDrawnAtFullDensity(QWidget* window)
{
    const QPixmap shot = window->grab();
    EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), screenRatio());
    EXPECT_EQ(shot.size(), (QSizeF(window->size()) * screenRatio()).toSize());
}

class HighDensity : public EditorTest {
protected:
    void SetUp() override
    {
        ASSERT_GT(screenRatio(), 1.0) << "run with QT_SCALE_FACTOR set";
        start();
        ASSERT_DOUBLE_EQ(form().devicePixelRatioF(), screenRatio());
    }
};

TEST_F(HighDensity, MainWindowKeepsEveryControlOnEveryPage)
{
    TForm1& f = form();
    auto* pages = f.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(page);
        pages->setCurrentIndex(page);
        expectNothingClipped(&f);
        expectDrawnAtFullDensity(&f);
    }
}

TEST_F(HighDensity, AboutBoxLogoHasAPixelForEveryScreenPixel)
{
    TForm3& about = forms->form3();
    about.show();
    expectNothingClipped(&about);
    expectDrawnAtFullDensity(&about);
    // The logo's picture is at least as large as the screen area it fills, so it is only ever
    // made smaller, never blown up.
    const QPixmap logo = about.Image1->pixmap();
    const QSizeF onScreen = QSizeF(about.Image1->size()) * screenRatio();
    EXPECT_GE(logo.width(), onScreen.width());
    EXPECT_GE(logo.height(), onScreen.height());
}

TEST_F(HighDensity, TotalsAndFindingsWindowsKeepEveryControl)
{
    SkillTotalsWindow totals(dialogs);
    totals.setRows({{ExperienceRow::Languages, QStringLiteral("言語"), QStringLiteral("C++"), 30, 2,
                     QDate(2024, 3, 1)}});
    totals.show();
    expectNothingClipped(&totals);
    expectDrawnAtFullDensity(&totals);

    OutputChecksDialog findings({{2, QStringLiteral("期間の終わりが始まりより前です。")}});
    findings.show();
    expectNothingClipped(&findings);
    expectDrawnAtFullDensity(&findings);
}

} // namespace
