/*
 * Checks how a file name on the command line becomes the sheet opened at start-up.
 * parseCommandLine turns the arguments into an action and a file list, and showEditor shows the
 * form and acts on them. makeDocument packs a small document whose contents the tests then look
 * for in the edit fields and the memo. Each start-up test has its own folder and scripted dialogs,
 * so what was reported can be read back.
 */
#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/VitaroApp.h"
#include "editor/ControlText.h"
#include "editor/TForm1.h"
#include "formats/Document.h"
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace vitaro;

namespace {

TEST(ParseDocumentArgument, OneArgumentThatIsNoOptionNamesADocument)
{
    const CommandLine one = parseCommandLine({QStringLiteral("職務経歴書.vtr")});
    EXPECT_EQ(one.action, CommandLine::Action::Open);
    EXPECT_EQ(one.files, QStringList{QStringLiteral("職務経歴書.vtr")});
    EXPECT_EQ(parseCommandLine({QStringLiteral("a.vtr"), QStringLiteral("b.vtr")}).action,
              CommandLine::Action::Error);
    EXPECT_EQ(parseCommandLine({QStringLiteral("a.vtr"), QStringLiteral("--help")}).action,
              CommandLine::Action::Error);
}

// A document made by packing a folder of sheet files.
QString makeDocument(const test::TempDir& tmp)
{
    const QString folder = tmp.file(QStringLiteral("parts"));
    QDir().mkpath(folder);
    // The byte order mark goes in front of the UTF-8 bytes. The name on the second line is what
    // the tests expect in Edit1.
    test::writeAll(folder + QStringLiteral("/基本登録情報.txt"),
                   QStringLiteral(" \r\n山田 太郎\r\n").toUtf8().prepend("\xEF\xBB\xBF"));
    // There is no line end after b, and the memo must give back exactly this text.
    test::writeAll(folder + QStringLiteral("/資格.txt"), "a\r\nb");
    test::writeAll(folder + QStringLiteral("/count.ini"), "0\r\n");
    const QString path = tmp.file(QStringLiteral("start.vtr"));
    document::packTo(folder, path);
    return path;
}

TEST(OpenAtStart, DocumentOnTheCommandLineIsOpenedAfterTheFirstShow)
{
    test::TempDir tmp;
    ScriptedDialogs dialogs;
    Forms forms(dialogs, tmp.path());
    TForm1& f = forms.form1();
    showEditor(f, dialogs, parseCommandLine({makeDocument(tmp)}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.sw); // the first show ran, and New with it
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(f.Edit8->text(), QStringLiteral(" "));
    EXPECT_EQ(memoText(f.Memo1), QStringLiteral("a\r\nb"));
    EXPECT_TRUE(f.PageControl1->isVisible());
    // No dialog was asked; the missing parts are reported as the open command reports them.
    for (const ScriptedDialogs::Call& c : dialogs.calls())
        EXPECT_EQ(c.kind, ScriptedDialogs::Call::Message);
    // The count depends on which parts makeDocument leaves out, so adding a file there can change
    // it.
    EXPECT_EQ(dialogs.messages().size(), 6);
    EXPECT_TRUE(dialogs.errors().isEmpty());
    f.close();
}

TEST(OpenAtStart, RelativeNameIsTakenFromTheCurrentFolder)
{
    test::TempDir tmp;
    ScriptedDialogs dialogs;
    const QString path = makeDocument(tmp);
    // The current folder belongs to the whole process. It is kept here and set back before the
    // checks, or later tests in the same process would start in this test's folder.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    Forms forms(dialogs, tmp.path());
    // fileName() drops the folder, so only start.vtr is passed.
    showEditor(forms.form1(), dialogs, parseCommandLine({QFileInfo(path).fileName()}));
    QDir::setCurrent(cwd);
    EXPECT_EQ(forms.form1().Edit1->text(), QStringLiteral("山田 太郎"));
    forms.form1().close();
}

TEST(OpenAtStart, DocumentThatCannotBeOpenedLeavesTheNewSheet)
{
    test::TempDir tmp;
    ScriptedDialogs dialogs;
    Forms forms(dialogs, tmp.path());
    TForm1& f = forms.form1();
    showEditor(f, dialogs, parseCommandLine({tmp.file(QStringLiteral("none.vtr"))}));
    // This must stop the test on failure, because first() below needs a list that is not empty.
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(tmp.file(QStringLiteral("none.vtr"))));
    // A single blank is what a new sheet has in this field.
    EXPECT_EQ(f.Edit1->text(), QStringLiteral(" "));
    EXPECT_TRUE(f.PageControl1->isVisible());
    f.close();
}

TEST(OpenAtStart, WithoutADocumentOnlyTheNewSheet)
{
    test::TempDir tmp;
    ScriptedDialogs dialogs;
    Forms forms(dialogs, tmp.path());
    showEditor(forms.form1(), dialogs, parseCommandLine({}));
    EXPECT_TRUE(forms.form1().sw);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    forms.form1().close();
}

} // namespace
