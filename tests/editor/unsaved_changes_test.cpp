/*
 * Drives the real form through edits, saves, New, Open and closing, and checks the mark in the
 * title, the questions asked and the files left behind. Unsaved starts the form, and the
 * parameterized suites built on it run one test body over a table of edits, answers or ways to
 * close. Answers are queued before the command that asks, because the question is answered while
 * that command runs. The mark follows an edit after a short pause, so tests wait for it with
 * settlesAs(), while changes().evaluate() gives the state directly.
 */
#include "DocumentFixture.h"
#include "editor/CommandActions.h"
#include "editor/SheetChanges.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kCaption = QStringLiteral("ヴィタロ！　（職務経歴書生成アプリケーション）");
const QString kDraftQuestion =
    QStringLiteral("編集中の案件の変更は保存されていません。上書きしますか？");
const QString kNotSavedQuestion = QStringLiteral("経歴書は保存されていません。保存しますか？");
// This is the same text as kNotSavedQuestion, so a change of wording has to be made in both.
const QString kNotSaved = QStringLiteral("経歴書は保存されていません。保存しますか？");

class Unsaved : public DocumentTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
        start();
        // Drops whatever starting the form has logged, so questions() holds just what the test
        // itself causes.
        dialogs.clear();
    }
    // The mark as the window shows it once typing has paused.
    bool settlesAs(bool changed)
    {
        // Keeps the event loop running until the state matches, for at most five seconds. It
        // returns at once if the state already matches, so waiting for false proves something only
        // after the mark has been seen.
        return QTest::qWaitFor([&] { return form().isWindowModified() == changed; }, 5000);
    }
    // The widget's own title still holds the [*] placeholder. The native window has the text as
    // displayed, with the placeholder resolved, so the title is read from there.
    QString shownTitle() const { return form().windowHandle()->title(); }
    QStringList questions() const { return dialogs.questions(); }
};

// The title names the document before the caption, with the mark of a changed sheet.
TEST_F(Unsaved, TheTitleNamesTheDocumentWithTheMarkOfAChangedSheet)
{
    const QString untitled = QStringLiteral("無題 - ") + kCaption;
    EXPECT_EQ(shownTitle(), untitled);
    EXPECT_TRUE(form().windowFilePath().isEmpty());
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(settlesAs(true));
    EXPECT_EQ(shownTitle(), QStringLiteral("無題* - ") + kCaption);
    // Typed back to what New left: unchanged again.
    form().Edit1->setText(QStringLiteral(" "));
    // New leaves a single space in Edit1, not an empty string. Going back to that content clears
    // the mark without any save.
    ASSERT_TRUE(settlesAs(false));
    EXPECT_EQ(shownTitle(), untitled);

    // Saved under a name, and one that holds the mark's placeholder.
    const QString doc = docPath(QStringLiteral("山田太郎[*].vtr"));
    save(doc);
    // Qt reads [*] in a window title as the place for the mark, so a file name that contains it
    // must be escaped to show up unchanged.
    EXPECT_EQ(shownTitle(), QStringLiteral("山田太郎[*].vtr - ") + kCaption);
    EXPECT_EQ(form().windowFilePath(), doc);
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(settlesAs(true));
    // The star has to come after the whole name, not in place of the [*] inside it.
    EXPECT_EQ(shownTitle(), QStringLiteral("山田太郎[*].vtr* - ") + kCaption);
    form().Button8Click();
    EXPECT_EQ(shownTitle(), untitled);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// apply also receives the dialogs, for edits that ask for a text and need their answer queued
// first.
struct Edit {
    const char* name;
    std::function<void(TForm1&, ScriptedDialogs&)> apply;
};

class EveryItem : public Unsaved, public ::testing::WithParamInterface<Edit> {};

// Each item a document keeps is a change, whether typed or made by a command; saving makes
// the sheet unchanged again.
TEST_P(EveryItem, IsAChangeUntilSaved)
{
    GetParam().apply(form(), dialogs);
    ASSERT_TRUE(settlesAs(true));
    // Making the edit must not raise a question by itself; questions belong to the commands that
    // would lose the change.
    EXPECT_TRUE(questions().isEmpty());
    save(docPath(QStringLiteral("a.vtr")));
    EXPECT_FALSE(form().isWindowModified());
    EXPECT_EQ(shownTitle(), QStringLiteral("a.vtr - ") + kCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, EveryItem,
    ::testing::Values(
        Edit{"Address", [](TForm1& f, auto&) { f.Edit8->setText(QStringLiteral("東京都")); }},
        Edit{"BirthDate", [](TForm1& f, auto&) { f.DateTimePicker1->setDate(QDate(1976, 6, 19)); }},
        Edit{"Sex", [](TForm1& f, auto&) { f.setSexText(QStringLiteral("女")); }},
        Edit{"SelfPresentation",
             [](TForm1& f, auto&) { f.Memo4->setPlainText(QStringLiteral("粘り強い")); }},
        Edit{"FieldName", [](TForm1& f, auto&) { f.Label6->setText(QStringLiteral("環境")); }},
        Edit{"TabCaption",
             [](TForm1& f, ScriptedDialogs& d) {
                 d.answerInput(QStringLiteral("経歴"));
                 QTest::mouseClick(f.PageControl1->tabBar(), Qt::RightButton);
             }},
        Edit{"RoleLabels",
             [](TForm1& f, ScriptedDialogs& d) {
                 // Button4 asks for two texts here, so two answers are queued, in the order they
                 // are asked for.
                 f.CheckBox(1)->setChecked(true);
                 d.answerInput(QStringLiteral("担当"));
                 d.answerInput(QStringLiteral("調査"));
                 f.Button4->click();
             }},
        Edit{"RoleGroupHidden", [](TForm1& f, auto&) { f.Button11->click(); }},
        Edit{"AppendedRecord",
             [](TForm1& f, auto&) {
                 f.Edit5->setText(QStringLiteral("案件"));
                 f.Button12->click();
             }}),
    CaseName());

// A draft dropped when asked, and paging through the records, change nothing.
TEST_F(Unsaved, ADroppedDraftAndBrowsingAreNoChange)
{
    // Two stored records are needed so that paging has somewhere to go.
    for (const char16_t* summary : {u"一", u"二"}) {
        form().Edit5->setText(QString::fromUtf16(summary));
        form().Button12->click();
    }
    save(docPath(QStringLiteral("a.vtr")));
    ASSERT_FALSE(form().isWindowModified());

    form().Button6->click();
    form().Edit5->setText(QStringLiteral("書きかけ"));
    form().Memo3->setPlainText(QStringLiteral("詳細"));
    // Moving off a record with an unstored draft asks the draft question. No drops 書きかけ, and the
    // fields then show the stored 二.
    dialogs.answerQuestion(Answer::No);
    form().Button7->click();
    EXPECT_EQ(questions(), QStringList{kDraftQuestion});
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("二"));
    // The stored records are as they were saved, so neither the dropped draft nor the paging may
    // count as a change.
    EXPECT_FALSE(form().changes().evaluate());
    dialogs.clear();
    form().BitBtn1->click();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_FALSE(form().isVisible());
}

// A draft no command stored is a change to Close, New and Open: はい stores it with 上書 and
// saves; キャンセル stays with the draft; いいえ lets it go.
TEST_F(Unsaved, ADraftIsAChangeToTheSaveQuestion)
{
    form().Edit5->setText(QStringLiteral("一"));
    form().Button12->click();
    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    form().Edit5->setText(QStringLiteral("書きかけ"));
    // A draft alone does not count as a change of the sheet here, yet the close below must still
    // ask. The save question therefore has to look at the draft as well as at evaluate().
    ASSERT_FALSE(form().changes().evaluate());

    dialogs.clear();
    dialogs.answerQuestion(Answer::Cancel);
    form().BitBtn1->click();
    EXPECT_EQ(questions(), QStringList{kNotSavedQuestion});
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("書きかけ"));

    dialogs.clear();
    // No file dialog is answered here because the sheet already has a document. The draft has to
    // be stored in its record first and then written to that file.
    dialogs.answerQuestion(Answer::Yes);
    form().NewSheetClick();
    EXPECT_EQ(questions(), QStringList{kNotSavedQuestion});
    EXPECT_TRUE(dialogs.errors().isEmpty());
    // Opening the document again reads the draft back from disk, which shows that it was really
    // saved and not just kept in the fields.
    form().OpenDocumentFile(doc);
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("書きかけ"));

    form().Edit5->setText(QStringLiteral("また書きかけ"));
    dialogs.clear();
    dialogs.answerQuestion(Answer::No);
    form().BitBtn1->click();
    EXPECT_EQ(questions(), QStringList{kNotSavedQuestion});
    EXPECT_FALSE(form().isVisible());
}

// ---- the question before close, New and Open ---------------------------------------------

enum class Way { Close, New, Open };

// saveFails matters only together with Answer::Yes, since the other answers do not save.
struct QuestionCase {
    const char* name;
    Way way;
    Answer answer;
    bool saveFails;
};

class Question : public Unsaved, public ::testing::WithParamInterface<QuestionCase> {
protected:
    // other is the document that Open loads, and mine is where a save should go. mine must not
    // exist beforehand, because the test takes its existence as proof of a save.
    QString other = docPath(QStringLiteral("other.vtr"));
    QString mine = docPath(QStringLiteral("mine.vtr"));

    void SetUp() override
    {
        // Writes other with 別人, returns to an untitled sheet and then types 山田. Each case thus
        // starts with a change and no file of its own, so Yes has to ask for a name.
        Unsaved::SetUp();
        form().Edit1->setText(QStringLiteral("別人"));
        save(other);
        form().Button8Click();
        form().Edit1->setText(QStringLiteral("山田"));
        dialogs.clear();
    }
    void go(Way way)
    {
        switch (way) {
        case Way::Close:
            form().BitBtn1->click();
            break;
        case Way::New:
            form().Button8->click();
            break;
        case Way::Open:
            // The file answer is queued before the click and remains in the queue if the save
            // question stops the command, which the test checks through pendingAnswers().
            dialogs.answerOpen(other);
            form().Button5->click();
            break;
        }
    }
};

TEST_P(Question, GoesOnOnlyWhenSavedOrNotWanted)
{
    const QuestionCase& c = GetParam();
    QString saveTo = mine;
    if (c.saveFails) {
        // A folder stands where the document would go.
        saveTo = docPath(QStringLiteral("folder.vtr"));
        // A folder of that name cannot be replaced by a file, so the save fails after the user has
        // already chosen a name.
        QDir().mkpath(saveTo);
    }
    // The answers are queued in the order they are needed: first the question, then the name to
    // save under.
    dialogs.answerQuestion(c.answer);
    if (c.answer == Answer::Yes)
        dialogs.answerSave(saveTo);

    go(c.way);

    EXPECT_EQ(questions(), QStringList{kNotSaved});
    const bool saved = c.answer == Answer::Yes && !c.saveFails;
    // Yes with a failed save gives saved = false and so wentOn = false: the command stops just as
    // it does for Cancel, and the typed text survives.
    const bool wentOn = c.answer == Answer::No || saved;
    EXPECT_EQ(QFileInfo::exists(mine), saved);
    if (saved) {
        // The entry is text in code page 932 with CRLF line ends. Including the line ends on both
        // sides makes 山田 match as a whole line, not as part of a longer one.
        EXPECT_TRUE(entryData(readZip(mine))
                        .value(QStringLiteral("基本登録情報.txt"))
                        .contains(cp932(QStringLiteral("\r\n山田\r\n"))));
    }
    if (c.saveFails) {
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存処理に失敗しました")});
    }
    switch (c.way) {
    case Way::Close:
        EXPECT_EQ(form().isVisible(), !wentOn);
        // The work folder goes away with a completed close and must still be there when the form
        // stays open.
        EXPECT_EQ(QFileInfo::exists(appDir()), !wentOn);
        break;
    case Way::New:
        EXPECT_EQ(form().Edit1->text(), wentOn ? QStringLiteral(" ") : QStringLiteral("山田"));
        break;
    case Way::Open:
        EXPECT_EQ(form().Edit1->text(), wentOn ? QStringLiteral("別人") : QStringLiteral("山田"));
        // The open dialog comes only after the question lets the command go on.
        EXPECT_EQ(dialogs.pendingAnswers(), wentOn ? 0 : 1);
        break;
    }
    // After New or Open the sheet on screen is a fresh one, so the mark must be gone. A closed
    // form is left out of this check.
    if (wentOn && c.way != Way::Close) {
        EXPECT_FALSE(form().isWindowModified());
    }
    if (!wentOn) {
        EXPECT_TRUE(form().isWindowModified());
    }
}

// Three commands times four outcomes give twelve cases. A failing save is paired with Yes alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, Question,
    ::testing::Values(QuestionCase{"CloseYes", Way::Close, Answer::Yes, false},
                      QuestionCase{"CloseYesSaveFails", Way::Close, Answer::Yes, true},
                      QuestionCase{"CloseNo", Way::Close, Answer::No, false},
                      QuestionCase{"CloseCancel", Way::Close, Answer::Cancel, false},
                      QuestionCase{"NewYes", Way::New, Answer::Yes, false},
                      QuestionCase{"NewYesSaveFails", Way::New, Answer::Yes, true},
                      QuestionCase{"NewNo", Way::New, Answer::No, false},
                      QuestionCase{"NewCancel", Way::New, Answer::Cancel, false},
                      QuestionCase{"OpenYes", Way::Open, Answer::Yes, false},
                      QuestionCase{"OpenYesSaveFails", Way::Open, Answer::Yes, true},
                      QuestionCase{"OpenNo", Way::Open, Answer::No, false},
                      QuestionCase{"OpenCancel", Way::Open, Answer::Cancel, false}),
    CaseName());

TEST_F(Unsaved, AnUnchangedSheetIsNeverAskedAbout)
{
    const QString doc = docPath(QStringLiteral("a.vtr"));
    form().Edit1->setText(QStringLiteral("山田"));
    save(doc);
    // New, Open and Close follow one another with no answer queued, and the sheet is unchanged
    // before each of them.
    form().Button8->click();
    open(doc);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
    form().BitBtn1->click();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_FALSE(form().isVisible());
}

// はい saves as 上書き保存 does: an opened document is written back without a file dialog.
TEST_F(Unsaved, YesWritesAnOpenedDocumentBackToItsOwnFile)
{
    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    form().Edit1->setText(QStringLiteral("山田"));
    dialogs.clear();
    dialogs.answerQuestion(Answer::Yes);
    form().Button8->click();
    // The log of calls must hold no save dialog, because the document already has a file to go
    // back to.
    for (const ScriptedDialogs::Call& call : dialogs.calls())
        EXPECT_NE(call.kind, ScriptedDialogs::Call::Save);
    // A new form has nothing left of the old fields, so 山田 can only come from the file.
    restart();
    open(doc);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
}

// A part that cannot be written leaves the document without it: the sheet stays changed and
// the close does not go on.
TEST_F(Unsaved, YesWithAPartThatCannotBeWrittenStays)
{
    form().Memo1->setPlainText(QStringLiteral("資格"));
    dialogs.answerQuestion(Answer::Yes);
    dialogs.answerSave(docPath(QStringLiteral("a.vtr")));
    {
        // The fault hits just the writes whose path contains 資格.txt, so the other parts can still
        // be written. It lasts for this block, which covers the close and nothing after it.
        Faults faults([](io::Step step, const QString& path) {
            return step == io::Step::Write && path.contains(QStringLiteral("資格.txt"));
        });
        form().BitBtn1->click();
    }
    EXPECT_TRUE(form().isVisible());
    // The mark must survive a save that was incomplete, or the next close would lose the text
    // without asking.
    EXPECT_TRUE(form().isWindowModified());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("保存に失敗しました：")));
}

TEST_F(Unsaved, RecentDocumentsAndDropsAskToo)
{
    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    form().Edit1->setText(QStringLiteral("山田"));
    dialogs.clear();
    dialogs.answerQuestion(Answer::Cancel);
    form().OpenNamedFile(doc);
    EXPECT_EQ(questions(), QStringList{kNotSaved});
    // The document was saved before 山田 was typed, so loading it would have replaced the name. Its
    // presence shows that Cancel stopped the opening.
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
}

// ---- every way out -----------------------------------------------------------------------

struct WayOut {
    const char* name;
    // Starts one kind of close on the form. It runs twice in a test, so it must also work after a
    // first attempt was cancelled.
    std::function<void(TForm1&)> close;
};

class WaysOut : public Unsaved, public ::testing::WithParamInterface<WayOut> {};

// 閉じる, 終了 (Ctrl+Q), the close box or Alt+F4 (the window system's close request) and
// the end of the session: one question, and a close in order.
TEST_P(WaysOut, AskOnceAndCloseInOrder)
{
    form().Edit1->setText(QStringLiteral("山田"));
    // The first round is cancelled and must leave the form and its work folder in place. The
    // second is answered No and must remove the folder and the lock file.
    dialogs.answerQuestion(Answer::Cancel);
    GetParam().close(form());
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(QFileInfo::exists(appDir()));

    dialogs.answerQuestion(Answer::No);
    GetParam().close(form());
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("temp.lock"))));
    // Two attempts give exactly two questions, so no way out may ask a second time while it is
    // closing.
    EXPECT_EQ(questions(), (QStringList{kNotSaved, kNotSaved}));
}

INSTANTIATE_TEST_SUITE_P(
    Close, WaysOut,
    ::testing::Values(
        WayOut{"CloseButton", [](TForm1& f) { f.BitBtn1->click(); }},
        WayOut{"QuitCommand", [](TForm1& f) { f.commands().trigger(Command::Close); }},
        WayOut{"CloseBox", [](TForm1& f) { f.windowHandle()->close(); }},
        // The session asks first; when it goes on, Qt closes the windows without a word.
        WayOut{"SessionEnd",
               [](TForm1& f) {
                   // settleForSessionEnd(true) asks the question and returns false when the user
                   // cancels, in which case the window stays. After true, the close that follows
                   // must not ask again.
                   if (f.settleForSessionEnd(true))
                       f.windowHandle()->close();
               }}),
    CaseName());

// A session that may not ask ends without a question.
TEST_F(Unsaved, ASessionThatMayNotAskClosesWithoutAQuestion)
{
    form().Edit1->setText(QStringLiteral("山田"));
    // With false the form may not ask, so it must agree to end although 山田 is unsaved.
    EXPECT_TRUE(form().settleForSessionEnd(false));
    form().windowHandle()->close();
    EXPECT_FALSE(form().isVisible());
    // A close without a question still has to clean up the work folder.
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    EXPECT_TRUE(questions().isEmpty());
}

} // namespace
