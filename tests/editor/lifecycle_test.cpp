/*
 * Follows the main window from creation through its first show to closing, and checks what each
 * stage leaves in memory and on disk. create() stops before the first show, while start() goes
 * past it, so a test picks the stage by the call it opens with. The working folder under tmp, the
 * temp.lock file beside it and the record spreadsheet are the shared state, and closing has to
 * clear up all three.
 */
#include "EditorFixture.h"
#include "about/TForm3.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace vitaro;
using namespace vitaro::test;

namespace {

using Lifecycle = EditorTest;

TEST_F(Lifecycle, CreationSetsFieldsAndMakesTheWorkingFolder)
{
    create();
    TForm1& f = form();
    EXPECT_FALSE(f.sw);
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.count_i, 0);
    EXPECT_EQ(f.AppDir, appDir());
    EXPECT_EQ(form2().AppDir, appDir());
    EXPECT_TRUE(QFileInfo(appDir()).isDir());
    EXPECT_TRUE(QFileInfo::exists(tmp.file(QStringLiteral("temp.lock"))));
    EXPECT_FALSE(form().records().application().isSet()); // started by the first show, not before
    EXPECT_EQ(f.Form2, &form2());
    EXPECT_EQ(f.Form3, &forms->form3());
}

// New would put a single space into Edit1 and "0\r\n" into count.ini. Both are changed after
// start(), so finding 山田 and 3 again shows that the second show left them alone.
TEST_F(Lifecycle, ASecondShowDoesNotRunNewAgain)
{
    start();
    form().Edit1->setText(QStringLiteral("山田"));
    writeAll(workFile(QStringLiteral("count.ini")), "3\r\n");
    const xl::AppRef running = form().records().application();
    form().hide();
    form().show();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("3\r\n"));
    EXPECT_TRUE(form().records().application() == running);
}

// The hidden file and the filled save folder make the removal prove itself: a folder goes only
// once it is empty, so the clean-up has to descend and take hidden entries too.
TEST_F(Lifecycle, ClosingQuitsTheRecordSpreadsheetAndRemovesTheWorkingFolder)
{
    start();
    writeAll(workFile(QStringLiteral(".hidden")), "x");
    QDir().mkpath(workFile(QStringLiteral("save")));
    writeAll(workFile(QStringLiteral("save/資格.txt")), "x");
    // Taken before the close, so the same application can still be asked afterwards whether it
    // quit.
    const xl::AppRef running = form().records().application();

    EXPECT_TRUE(form().close());

    EXPECT_TRUE(running->hasQuit());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("temp.lock"))));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(Lifecycle, CloseButtonClosesTheWindow)
{
    start();
    form().BitBtn1->click();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
}

TEST_F(Lifecycle, ClosingAfterAFailedStartStillRemovesTheWorkingFolder)
{
    create();
    {
        // The block ends the fault before the close, so only the first show runs under it.
        CannotStart cannotStart;
        form().show();
    }
    dialogs.clear();
    EXPECT_TRUE(form().close());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Both copies get the same parent folder. The first holds temp, so the second takes temp-2, and
// its close must leave the first one's set.csv in place.
TEST_F(Lifecycle, ASecondCopyWorksInAFolderOfItsOwn)
{
    start();
    ScriptedDialogs otherDialogs;
    Forms other(otherDialogs, tmp.path());
    other.form1().show();
    EXPECT_EQ(other.form1().AppDir, tmp.path() + QStringLiteral("/temp-2/"));
    other.form1().close();
    EXPECT_TRUE(QFileInfo::exists(workFile(QStringLiteral("set.csv"))));
}

TEST_F(Lifecycle, AboutOpensModallyAndStaysTheSameWindow)
{
    start();
    TForm3* about = &forms->form3();
    int shown = 0;
    for (int round = 0; round < 2; ++round) {
        // The click does not return while the modal window is open. The checks are therefore
        // queued beforehand and run inside its event loop, where reject() ends the round.
        QTimer::singleShot(0, about, [&] {
            EXPECT_TRUE(about->isVisible());
            EXPECT_TRUE(about->isModal());
            ++shown;
            about->reject();
        });
        form().Button9->click();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(&forms->form3(), about);
}

} // namespace
