/*
 * Drives the editor through its menus, shortcuts, buttons and file drops, and checks the result in
 * the dialogs asked for, the sheet's fields and the files written. Answers are queued in the
 * scripted dialogs before the command that needs them, and dialogs.clear() starts a fresh count of
 * calls. Most document tests change Edit1, run a command, then read the name back from disk
 * through a separate set of forms, so what the first window holds in memory cannot hide a wrong
 * file. The last test works on the recent files store alone, without a window.
 */
#include "DocumentFixture.h"
#include "editor/CommandActions.h"
#include "service/RecentFiles.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// No length is passed, so the text must end in a null character, as a u"" literal does.
QString ja(const char16_t* text)
{
    return QString::fromUtf16(text);
}

class MenuBar : public DocumentTest {
protected:
    void SetUp() override { QDir().mkpath(tmp.file(QStringLiteral("docs"))); }
    // Finds a menu by its object name, not its title. An unknown name gives null, which the
    // callers here use without a check, so the name has to match exactly.
    QMenu* menu(const char* name) const
    {
        return form().findChild<QMenu*>(QString::fromLatin1(name));
    }
    // Keeps the order of the items but drops the separators: a comparison notices a moved item,
    // not a changed grouping.
    QStringList itemTexts(const char* name) const
    {
        QStringList texts;
        for (const QAction* a : menu(name)->actions()) {
            if (!a->isSeparator())
                texts << a->text();
        }
        return texts;
    }
    QString nameOnDisk(const QString& path)
    {
        // Opens the document in a second run of its own and reads the name field.
        ScriptedDialogs other;
        // A folder of its own keeps the second run's working files apart from those of form(), and
        // its own dialogs keep its calls out of the counts the tests check. It is declared before
        // the forms, so it outlives them.
        TempDir otherTmp;
        Forms second(other, otherTmp.path());
        second.form1().show();
        second.form1().OpenDocumentFile(path);
        return second.form1().Edit1->text();
    }
};

TEST_F(MenuBar, MenusHoldTheCommandsWithTheirShortcuts)
{
    start();
    const QMenuBar* bar = form().findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (const QAction* a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{ja(u"ファイル(&F)"), ja(u"編集(&E)"), ja(u"案件(&P)"),
                                   ja(u"ツール(&T)"), ja(u"ヘルプ(&H)")}));
    EXPECT_EQ(itemTexts("ToolsMenu"), QStringList{ja(u"経験年数の集計(&Y)")});
    EXPECT_EQ(itemTexts("FileMenu"),
              (QStringList{ja(u"新規作成(&N)"), ja(u"開く(&O)…"), ja(u"最近使ったファイル(&R)"),
                           ja(u"上書き保存(&S)"), ja(u"名前を付けて保存(&A)…"),
                           ja(u"取り込み(&I)…"), ja(u"経歴書を出力(&E)…"), ja(u"PDFに出力(&D)…"), ja(u"Wordに出力(&W)…"),
                           ja(u"印刷プレビュー(&V)…"), ja(u"印刷(&P)…"), ja(u"終了(&X)")}));
    EXPECT_EQ(itemTexts("EditMenu"),
              (QStringList{ja(u"元に戻す(&U)"), ja(u"やり直し(&R)"), ja(u"切り取り(&T)"),
                           ja(u"コピー(&C)"), ja(u"貼り付け(&P)"), ja(u"すべて選択(&A)")}));
    EXPECT_EQ(itemTexts("RecordMenu"),
              (QStringList{ja(u"上書(&W)"), ja(u"新規経歴(&N)"), ja(u"挿入(&I)"),
                           ja(u"先頭に挿入(&F)"), ja(u"最後尾に追加(&L)"), ja(u"指定位置に移動(&M)"),
                           ja(u"削除(&D)"), ja(u"手前の経歴(&P)"), ja(u"後ろの経歴(&X)"),
                           ja(u"項目名の編集(&R)…"), ja(u"担当範囲の各項目名の編集(&K)"),
                           ja(u"チェックボックス無効化(&H)")}));
    EXPECT_EQ(itemTexts("HelpMenu"), QStringList{ja(u"バージョン情報(&A)")});
    // Every menu's mnemonics are its own: one key, one item.
    for (const char* name : {"FileMenu", "EditMenu", "RecordMenu", "ToolsMenu", "HelpMenu"}) {
        // Collects the character after each "&": "開く(&O)…" gives O. Removing duplicates shortens
        // the list only if two items share a key, so an unchanged size means they are distinct.
        QStringList keys;
        for (const QString& text : itemTexts(name)) {
            const qsizetype amp = text.indexOf(u'&');
            // Without an ampersand indexOf gives -1, and mid(0, 1) would then take the first
            // character of the text as if it were the key.
            ASSERT_GE(amp, 0) << text.toStdString();
            keys << text.mid(amp + 1, 1);
        }
        const qsizetype count = keys.size();
        keys.removeDuplicates();
        EXPECT_EQ(keys.size(), count) << name;
    }

    // An empty key sequence is an expectation too: PDF output and the print preview must have no
    // shortcut.
    const struct {
        Command command;
        QKeySequence keys;
    } shortcuts[] = {
        {Command::NewSheet, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Command::OpenDocument, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Command::SaveInPlace, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Command::SaveDocument, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {Command::ExportWorkbook, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {Command::ExportPdf, QKeySequence()},
        {Command::PrintPreview, QKeySequence()},
        {Command::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Command::Close, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [command, keys] : shortcuts) {
        const QAction* action = form().commands().action(command);
        EXPECT_EQ(action->shortcut(), keys) << action->text().toStdString();
        // The menu item is the command's own action, the one its button triggers.
        EXPECT_TRUE(menu("FileMenu")->actions().contains(action)) << action->text().toStdString();
    }
}

TEST_F(MenuBar, ShortcutsRunTheirCommands)
{
    start();
    form().activateWindow();
    // Qt delivers shortcuts only to the active window, so keys sent before the activation is done
    // would run nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const struct {
        QKeyCombination keys;
        ScriptedDialogs::Call::Kind dialog;
        QString filter;
    } cases[] = {
        {Qt::CTRL | Qt::Key_O, ScriptedDialogs::Call::Open, QStringLiteral("VitaroFile|*.vtr")},
        {Qt::CTRL | Qt::Key_S, ScriptedDialogs::Call::Save, QStringLiteral("VitaroFile|*.vtr")},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ScriptedDialogs::Call::Save,
         QStringLiteral("VitaroFile|*.vtr")},
        {Qt::CTRL | Qt::Key_E, ScriptedDialogs::Call::Save, QStringLiteral("ExcelFile|*.xlsx")},
    };
    // The sheet has no file yet, so Ctrl+S ends in the same save dialog as Ctrl+Shift+S. Clearing
    // the calls in each round ties the single dialog to the key just pressed.
    for (const auto& c : cases) {
        dialogs.clear();
        QTest::keyClick(&form(), c.keys.key(), c.keys.keyboardModifiers());
        ASSERT_EQ(dialogs.calls().size(), 1) << c.filter.toStdString();
        EXPECT_EQ(dialogs.calls()[0].kind, c.dialog);
        EXPECT_EQ(dialogs.calls()[0].text, c.filter);
    }
    form().Edit1->setText(ja(u"山田"));
    // New leaves one space in the name field, not an empty string.
    QTest::keyClick(&form(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral(" "));
}

TEST_F(MenuBar, SaveInPlaceWritesTheOpenedDocumentsOwnFileWithoutAsking)
{
    start();
    const QString path = docPath(QStringLiteral("own.vtr"));
    form().Edit1->setText(ja(u"初版"));
    save(path);
    // After the restart the window can know the file only from opening it, not from having saved
    // it. That makes this the test for opened documents; new sheets have their own below.
    restart();
    open(path);
    ASSERT_EQ(form().Edit1->text(), ja(u"初版"));

    dialogs.clear();
    form().Edit1->setText(ja(u"改訂版"));
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(nameOnDisk(path), ja(u"改訂版"));

    // A write that fails at its last step leaves the file as it was.
    form().Edit1->setText(ja(u"第三版"));
    {
        // The predicate returns true for the step that is to fail: here only the rename onto the
        // document itself, after the new content has been written elsewhere. Other files and
        // earlier steps work as usual, and the fault ends with the block.
        Faults faults([&path](io::Step step, const QString& target) {
            return step == io::Step::Rename && target == path;
        });
        form().commands().trigger(Command::SaveInPlace);
    }
    EXPECT_EQ(dialogs.messages(), QStringList{ja(u"保存処理に失敗しました")});
    EXPECT_EQ(nameOnDisk(path), ja(u"改訂版"));
    // Hidden files are listed as well, so a temporary file left behind by the failed save would
    // show up beside own.vtr.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("own.vtr")});
}

// Two windows on one document: 上書き保存 asks before it replaces what was written elsewhere
// since the sheet was opened or saved; いいえ writes nothing, はい writes.
TEST_F(MenuBar, SaveInPlaceAsksBeforeReplacingADocumentWrittenElsewhere)
{
    const QString changedOnDisk = ja(u"ファイルがほかで変更されています。上書きしますか？");
    start();
    const QString path = docPath(QStringLiteral("shared.vtr"));
    form().Edit1->setText(ja(u"初版"));
    save(path);

    // The second window has its own dialogs and working folder; the document is all that the two
    // share. A question from one window therefore never lands in the other's list.
    ScriptedDialogs otherDialogs;
    TempDir otherDir;
    Forms other(otherDialogs, otherDir.path());
    other.form1().show();
    otherDialogs.answerOpen(path);
    other.form1().Button5->click();
    other.form1().Edit1->setText(ja(u"別の窓"));
    other.form1().commands().trigger(Command::SaveInPlace);
    // The second window opened the file after the first had saved it, so its own save meets no
    // foreign change and asks nothing.
    ASSERT_TRUE(otherDialogs.calls().size() == 1); // the open dialog only
    ASSERT_EQ(nameOnDisk(path), ja(u"別の窓"));

    dialogs.clear();
    form().Edit1->setText(ja(u"この窓"));
    // The answer is queued first, because trigger() asks the question before it returns. After No
    // the sheet still differs from the file, so the window must stay marked as modified.
    dialogs.answerYesNo(false);
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_EQ(dialogs.questions(), QStringList{changedOnDisk});
    EXPECT_EQ(nameOnDisk(path), ja(u"別の窓"));
    EXPECT_TRUE(form().isWindowModified());

    dialogs.clear();
    // The refusal before must not count as having accepted the other version: the same question
    // comes again, and only Yes writes and clears the modified mark.
    dialogs.answerYesNo(true);
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_EQ(dialogs.questions(), QStringList{changedOnDisk});
    EXPECT_EQ(nameOnDisk(path), ja(u"この窓"));
    EXPECT_FALSE(form().isWindowModified());

    // The window's own saves are no change made elsewhere.
    dialogs.clear();
    // The save after Yes has to renew what the window remembers of the file. If it kept the older
    // state, it would take its own write for a foreign one and ask here.
    form().Edit1->setText(ja(u"三版"));
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(nameOnDisk(path), ja(u"三版"));

    // A write into the same file counts as well.
    const QString elsewhere = docPath(QStringLiteral("elsewhere.vtr"));
    // Saves the second window's sheet under another name and copies those bytes over the shared
    // file. The change then comes from a plain write, with no window having saved to that path.
    otherDialogs.answerSave(elsewhere);
    other.form1().Button2->click();
    writeAll(path, readAll(elsewhere));
    form().Edit1->setText(ja(u"四版"));
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_EQ(dialogs.questions(), QStringList{changedOnDisk});
    // No answer was queued for this last question, and the copied content survives: the name is
    // still the second window's 別の窓, not 四版.
    EXPECT_EQ(nameOnDisk(path), ja(u"別の窓"));
}

// The calls are not cleared in this test, so their number runs on: 1 after the first save, still 1
// after the second, which already knows its file, and 2 once New has made the window forget it.
TEST_F(MenuBar, SaveInPlaceOfANewSheetAsksForANameAndKeepsIt)
{
    start();
    const QString path = docPath(QStringLiteral("first.vtr"));
    dialogs.answerSave(path);
    form().commands().trigger(Command::SaveInPlace);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Call::Save);
    EXPECT_TRUE(QFileInfo::exists(path));

    form().Edit1->setText(ja(u"二回目"));
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(nameOnDisk(path), ja(u"二回目"));

    // New forgets the file: the next 上書き保存 asks again.
    form().commands().trigger(Command::NewSheet);
    dialogs.cancelSave();
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_EQ(dialogs.calls().size(), 2);
}

// Saving and opening both put a document at the front. Saving a and then b gives b, a; opening a
// turns that into a, b.
TEST_F(MenuBar, RecentDocumentsAreListedNewestFirstAndAMissingOneIsRefused)
{
    start();
    const QString a = docPath(QStringLiteral("a.vtr"));
    const QString b = docPath(QStringLiteral("b.vtr"));
    save(a);
    save(b);
    EXPECT_EQ(form().recentFiles().files(), (QStringList{b, a}));
    open(a);
    EXPECT_EQ(form().recentFiles().files(), (QStringList{a, b}));

    // The deleted file stays in the list and is marked in the menu instead. It must be gone before
    // the menu is asked for its items, since the mark depends on the file being there.
    QFile::remove(b);
    QMenu* recent = menu("RecentMenu");
    // The menu is never popped up here, so the signal that opening it would send is emitted by
    // hand before the items are read.
    Q_EMIT recent->aboutToShow();
    QStringList texts;
    for (const QAction* item : recent->actions())
        texts << item->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&1 a.vtr"), ja(u"&2 b.vtr（見つかりません）")}));

    form().Edit1->setText(ja(u"編集中"));
    dialogs.clear();
    // Item 1 is the missing b.vtr. The refusal has to come before the sheet is touched, so the
    // unsaved name is still there afterwards.
    recent->actions().at(1)->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{ja(u"ファイルが見つかりません：") + b});
    EXPECT_EQ(form().Edit1->text(), ja(u"編集中"));
}

// One save sets the folder for two dialogs of different kinds, the open dialog of Button5 and the
// export dialog of Button3. Both are cancelled, so neither can set the folder itself.
TEST_F(MenuBar, FileDialogsStartInTheFolderLastUsed)
{
    start();
    const QString path = docPath(QStringLiteral("here.vtr"));
    save(path);
    dialogs.clear();
    dialogs.cancelOpen();
    form().Button5->click();
    dialogs.cancelSave();
    form().Button3->click();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].defaultText, QFileInfo(path).absolutePath());
    EXPECT_EQ(dialogs.calls()[1].defaultText, QFileInfo(path).absolutePath());
}

TEST_F(MenuBar, DroppingADocumentOpensIt)
{
    start();
    const QString path = docPath(QStringLiteral("dropped.vtr"));
    form().Edit1->setText(ja(u"落とした文書"));
    save(path);
    // Empties the sheet first, so the name checked at the end can only have come from the drop.
    form().commands().trigger(Command::NewSheet);
    ASSERT_EQ(form().Edit1->text(), QStringLiteral(" "));

    // Plays the two steps of a drag. Qt sends a drop only where the enter event was accepted, so a
    // refusal returns false at that point and no drop follows. The events only point to the mime
    // data, which therefore has to live until both are handled.
    const auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &event);
        return true;
    };
    EXPECT_FALSE(drop({QUrl::fromLocalFile(tmp.file(QStringLiteral("notes.txt")))}));
    // Two files at once are refused even if they are the same one: a window holds a single
    // document.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(path)}));
    EXPECT_EQ(form().Edit1->text(), ja(u"落とした文書"));
    EXPECT_EQ(form().DocumentFile, path);
}

// The command is triggered twice, and the visible top-level windows with this title are counted
// among the form's direct children. A count of 1 means that the second trigger added no further
// window.
TEST_F(MenuBar, ToolsMenuOpensOneExperienceTotalsWindow)
{
    start();
    QAction* totals = form().commands().action(Command::SkillTotals);
    EXPECT_EQ(totals->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_TRUE(menu("ToolsMenu")->actions().contains(totals));
    totals->trigger();
    totals->trigger();
    const auto windows = form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int shown = 0;
    for (const QWidget* w : windows) {
        if (w->isWindow() && w->windowTitle() == ja(u"経験年数の集計"))
            shown += w->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// A new sheet leaves the name blank, which the checks before output find.
TEST_F(MenuBar, ExportOfASheetWithFindingsAsksFirst)
{
    // The findings are not cleared between the two exports, so the count goes from 1 to 2: the
    // second export is reviewed again, whatever was answered the first time. Only Proceed leads on
    // to the file dialog, which is why the save answer is queued just for that round.
    start();
    const QString path = docPath(QStringLiteral("out.xlsx"));
    dialogs.answerFindings(FindingsChoice::GoBack);
    form().Button3->click();
    EXPECT_EQ(dialogs.reviewedFindings().size(), 1);
    EXPECT_TRUE(dialogs.calls().isEmpty()); // no file dialog: back to the sheet
    EXPECT_FALSE(QFileInfo::exists(path));

    dialogs.answerFindings(FindingsChoice::Proceed);
    dialogs.answerSave(path);
    form().Button3->click();
    EXPECT_EQ(dialogs.reviewedFindings().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(path));
}

// The ten files come in as 0 to 9, and the cap drops the oldest, 0 and 1. Adding 4 again moves it,
// which leaves 4, 9, 8, 7, 6, 5, 3, 2: eight entries, with 2 as the last.
TEST(RecentFilesStore, CappedOrderedAndKeptInTheSettings)
{
    TempDir tmp;
    const QString ini = tmp.file(QStringLiteral("vitaro.conf"));
    QStringList expected;
    {
        RecentFiles recent(std::make_unique<QSettings>(ini, QSettings::IniFormat));
        for (int i = 0; i < 10; ++i)
            recent.add(tmp.file(QStringLiteral("%1.vtr").arg(i)));
        recent.add(tmp.file(QStringLiteral("4.vtr"))); // again: moves to the front, once
        // Only the last folder is taken from this file; it does not push 4.vtr from the front.
        recent.noteChosenFile(tmp.file(QStringLiteral("docs/x.vtr")));
        expected = recent.files();
    }
    ASSERT_EQ(expected.size(), RecentFiles::kMaxFiles);
    EXPECT_EQ(expected.first(), tmp.file(QStringLiteral("4.vtr")));
    EXPECT_EQ(expected.at(1), tmp.file(QStringLiteral("9.vtr")));
    EXPECT_EQ(expected.last(), tmp.file(QStringLiteral("2.vtr")));
    EXPECT_EQ(expected.count(tmp.file(QStringLiteral("4.vtr"))), 1);

    // The first store and its settings object are destroyed at the end of the block, which writes
    // them out. This one can therefore know the list and the folder only from the file.
    RecentFiles reread(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    EXPECT_EQ(reread.files(), expected);
    EXPECT_EQ(reread.lastFolder(), tmp.file(QStringLiteral("docs")));
}

} // namespace
