#include "DocumentFixture.h"
#include "editor/CommandActions.h"
#include "editor/RecoveryKeeper.h"
#include "editor/SheetChanges.h"
#include "service/RecentFiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kRestore =
    QStringLiteral("前回、保存されずに終了した経歴書があります。復元しますか？");

// Runs of the program with recovery copies kept in a folder of the test's own.
class Recovery : public DocumentTest {
protected:
    QString folder = tmp.file(QStringLiteral("state/recovery"));

    void SetUp() override { QDir().mkpath(tmp.file(QStringLiteral("docs"))); }

    // A run as the program starts it: the first show, then the offer of left copies.
    void startRun()
    {
        forms.reset();
        create();
        form().enableRecovery(folder);
        form().show();
        form().OfferRecovery();
    }
    RecoveryKeeper& keeper() const { return *form().recovery(); }
    QStringList copies() const
    {
        return QDir(folder).entryList({QStringLiteral("*.vtr")}, QDir::Files, QDir::Name);
    }
    QString copyPath() const { return keeper().store().ownPaths().copy; }
    // Waits until the copy of the sheet as it now is has been written.
    bool copyWritten()
    {
        QSignalSpy spy(&keeper(), &RecoveryKeeper::copyWritten);
        const SheetFingerprint now = captureSheet(form()).fingerprint;
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& args : spy)
                    if (args.at(0).value<SheetFingerprint>() == now)
                        return true;
                return false;
            },
            20000);
    }
    bool copyGone(const QString& path)
    {
        return QTest::qWaitFor([&] { return !QFileInfo::exists(path); }, 20000);
    }
    QByteArray headerIn(const QString& copy)
    {
        return entryData(readZip(copy)).value(QStringLiteral("基本登録情報.txt"));
    }
};

TEST_F(Recovery, AChangedSheetHasACompleteCopyUntilItIsSaved)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    form().Memo1->setPlainText(QStringLiteral("基本情報技術者"));
    form().Edit5->setText(QStringLiteral("案件"));
    form().Button12->click();
    ASSERT_TRUE(copyWritten());

    const QString copy = copyPath();
    EXPECT_EQ(QFileInfo(copy).path(), folder);
    const auto entries = entryData(readZip(copy));
    EXPECT_EQ(entries.size(), 11);
    EXPECT_TRUE(entries.value(QStringLiteral("基本登録情報.txt")).contains(cp932(QStringLiteral("山田"))));
    EXPECT_EQ(entries.value(QStringLiteral("資格.txt")), cp932(QStringLiteral("基本情報技術者")));
    EXPECT_EQ(entries.value(QStringLiteral("set.csv")), readAll(workFile(QStringLiteral("set.csv"))));
    EXPECT_EQ(entries.value(QStringLiteral("count.ini")), QByteArray("1\r\n"));
    EXPECT_EQ(readAll(keeper().store().ownPaths().name), QByteArray()); // a new sheet

    // A later change replaces it.
    form().Edit1->setText(QStringLiteral("山田 太郎"));
    ASSERT_TRUE(copyWritten());
    EXPECT_TRUE(headerIn(copy).contains(cp932(QStringLiteral("山田 太郎"))));

    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    EXPECT_TRUE(copyGone(copy));
    EXPECT_FALSE(QFileInfo::exists(keeper().store().ownPaths().name));
    // The document itself was never written by the copy.
    EXPECT_EQ(copies(), QStringList());
}

TEST_F(Recovery, NewAndOpenOfAnUnchangedSheetRemoveTheCopy)
{
    startRun();
    const QString doc = docPath(QStringLiteral("a.vtr"));
    save(doc);
    for (int way = 0; way < 2; ++way) {
        form().Edit1->setText(QStringLiteral("山田"));
        ASSERT_TRUE(copyWritten());
        dialogs.answerQuestion(Answer::No);
        if (way == 0)
            form().Button8->click();
        else
            open(doc);
        EXPECT_TRUE(copyGone(copyPath())) << way;
    }
}

TEST_F(Recovery, TheCopyNamesTheDocumentTheSheetBelongsTo)
{
    startRun();
    const QString doc = docPath(QStringLiteral("経歴書.vtr"));
    save(doc);
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());
    EXPECT_EQ(readAll(keeper().store().ownPaths().name), doc.toUtf8());
}

TEST_F(Recovery, ACleanCloseRemovesTheCopy)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());
    form().BitBtn1->click(); // いいえ: not to be saved
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(copies(), QStringList());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A signal or the session's end closes without the user: the changed sheet's copy is brought
// up to date at once and kept; the working folder goes as always.
TEST_F(Recovery, AnEndWithoutTheUserKeepsAnUpToDateCopy)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    form().closeWithoutQuestion(); // before the first copy is due
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(appDir()));
    ASSERT_EQ(copies().size(), 1);
    EXPECT_TRUE(headerIn(folder + u'/' + copies().first()).contains(cp932(QStringLiteral("山田"))));

    // Unchanged: nothing is kept.
    TempDir other;
    ScriptedDialogs otherDialogs;
    const QString otherFolder = other.file(QStringLiteral("recovery"));
    Forms unchanged(otherDialogs, other.path());
    unchanged.form1().enableRecovery(otherFolder);
    unchanged.form1().show();
    unchanged.form1().closeWithoutQuestion();
    EXPECT_EQ(QDir(otherFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Recovery, TheChosenCopyOpensChangedUnderItsDocumentsName)
{
    startRun();
    const QString doc = docPath(QStringLiteral("a.vtr"));
    form().Edit1->setText(QStringLiteral("初版"));
    save(doc);
    form().Edit1->setText(QStringLiteral("改訂版"));
    form().closeWithoutQuestion();

    dialogs.clear();
    dialogs.answerChoice(0);
    startRun();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, kRestore);
    ASSERT_EQ(dialogs.calls()[0].choices.size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].choices[0].startsWith(QStringLiteral("a.vtr（")));
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("改訂版"));
    EXPECT_TRUE(form().isWindowModified());
    EXPECT_EQ(form().DocumentFile, doc);
    EXPECT_FALSE(form().recentFiles().files().contains(copyPath()));

    // 上書き保存 writes the document back; the copy goes.
    dialogs.clear();
    form().commands().trigger(Command::SaveInPlace);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(form().isWindowModified());
    EXPECT_TRUE(copyGone(copyPath()));
    EXPECT_TRUE(headerIn(doc).contains(cp932(QStringLiteral("改訂版"))));
}

// いいえ is not final: the copies stay until a clean close of the run that declined them.
TEST_F(Recovery, DeclinedCopiesStayUntilACleanClose)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    form().closeWithoutQuestion();
    ASSERT_EQ(copies().size(), 1);
    const QStringList left = copies();

    for (int run = 0; run < 2; ++run) {
        dialogs.clear();
        dialogs.answerChoice(std::nullopt);
        startRun();
        EXPECT_EQ(dialogs.questions(), QStringList{kRestore}) << run;
        EXPECT_EQ(form().Edit1->text(), QStringLiteral(" "));
        EXPECT_FALSE(form().isWindowModified());
        EXPECT_EQ(copies(), left);
        if (run == 0)
            form().closeWithoutQuestion(); // not a clean close: offered again
    }
    form().close();
    EXPECT_EQ(copies(), QStringList());
}

// The copy of a program still running is its own business.
TEST_F(Recovery, TheCopyOfARunningCopyIsNotOffered)
{
    startRun();
    form().Edit1->setText(QStringLiteral("山田"));
    ASSERT_TRUE(copyWritten());

    ScriptedDialogs secondDialogs;
    TempDir secondDir;
    Forms second(secondDialogs, secondDir.path());
    second.form1().enableRecovery(folder);
    second.form1().show();
    second.form1().OfferRecovery();
    EXPECT_TRUE(secondDialogs.calls().isEmpty());
    second.form1().close();
    EXPECT_EQ(copies().size(), 1);
}

} // namespace
