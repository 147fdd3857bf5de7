/*
 * Checks the about window against fixed geometry, texts, logo size and links. The fixture builds
 * TForm3 on ScriptedDialogs, which records the addresses and messages it is given, so the link
 * tests compare that record after simulated clicks and keys. One test runs the window modally and
 * must therefore queue its input before exec(); the others use it directly.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "about/AboutLinks.h"
#include "about/ClickableLabel.h"
#include "about/TForm3.h"
#include "ScriptedDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vitaro;

namespace {

struct Part {
    const char* name;
    QRect place;
};

const Part kParts[] = {
    {"Bevel1", QRect(8, 8, 360, 170)},   {"Label3", QRect(40, 28, 273, 31)},
    {"Label5", QRect(40, 58, 273, 31)},  {"Image1", QRect(64, 95, 209, 33)},
    {"Label4", QRect(64, 143, 152, 28)}, {"BitBtn1", QRect(293, 196, 75, 25)},
};

// The order of the members matters: about is built with dialogs and so must be constructed after
// it and destroyed before it.
class About : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TForm3 about{dialogs};
};

class AboutParts : public About, public ::testing::WithParamInterface<Part> {};

TEST_P(AboutParts, StandAtTheirPlaces)
{
    auto* w = about.findChild<QWidget*>(QString::fromUtf8(GetParam().name));
    // An assertion that ends the test, since the next line dereferences the pointer.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Window, AboutParts, ::testing::ValuesIn(kParts),
                         vitaro::test::CaseName());

TEST_F(About, WindowTextsAndLogo)
{
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(385, 229));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()); // not resizable
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(about.Label3->text(), QStringLiteral("ヴィタロ！"));
    EXPECT_EQ(about.Label5->text(), QStringLiteral("経歴書生成アプリケーション"));
    EXPECT_EQ(about.Label4->text(), QStringLiteral("サポートへメール"));
    EXPECT_TRUE(about.Label4->font().underline());
    EXPECT_EQ(about.Label3->font().pixelSize(), 21);
    EXPECT_EQ(about.Label4->font().pixelSize(), 19);
    EXPECT_EQ(about.Bevel1->frameShadow(), QFrame::Sunken);
    // The logo is read when the window is first shown.
    EXPECT_TRUE(about.Image1->pixmap().isNull());
    about.show();
    const QPixmap logo = about.Image1->pixmap();
    // The logo measures 393 × 60 in logical units and kLogoPixelRatio times that in pixels. Its
    // label is only 209 × 33, hence the check for scaled contents.
    EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(393, 60));
    EXPECT_EQ(logo.size(), QSize(393, 60) * kLogoPixelRatio);
    EXPECT_TRUE(about.Image1->hasScaledContents());
}

TEST_F(About, LinksPointToTheTwoAddresses)
{
    EXPECT_EQ(QUrl(about::kDownloadUrl).path(), QStringLiteral("/Free/Vitaro.zip"));
    EXPECT_TRUE(QUrl(QStringLiteral("mailto:") + about::kSupportMail).isValid());
}

TEST_F(About, ClicksGoToTheOpenerAndTheWindowStaysOpenAndModal)
{
    dialogs.setUrlResult(false); // nothing could open them: still nothing is reported
    bool checked = false;
    // exec() blocks until the window closes, so the input is queued on a zero timer that fires
    // once its event loop runs.
    QTimer::singleShot(0, &about, [&] {
        QTest::mouseClick(about.Image1, Qt::LeftButton);
        QTest::mouseClick(about.Label4, Qt::LeftButton);
        // Must open nothing: the list compared below has room for the two left clicks only.
        QTest::mouseClick(about.Label4, Qt::RightButton);
        EXPECT_TRUE(about.isVisible());
        EXPECT_TRUE(about.isModal());
        checked = true;
        // Closes the window and lets exec() return; without it the test would hang.
        about.BitBtn1->click();
    });
    about.exec();
    // Proves that the queued block ran, as its expectations would otherwise be skipped unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(about.isVisible());
    // Compares the whole list, so order and number count too: the download first, then the mail
    // address.
    EXPECT_EQ(dialogs.openedUrls(),
              (QList<QUrl>{QUrl(about::kDownloadUrl),
                           QUrl(QStringLiteral("mailto:") + about::kSupportMail)}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

TEST_F(About, LinksWorkFromTheKeyboard)
{
    about.show();
    // Space and Return are tried on one link each, and the count of two shows that both were
    // taken.
    QTest::keyClick(about.Label4, Qt::Key_Space);
    QTest::keyClick(about.Image1, Qt::Key_Return);
    EXPECT_EQ(dialogs.openedUrls().size(), 2);
    EXPECT_TRUE(about.isVisible());
}

} // namespace
