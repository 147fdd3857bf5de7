#include "DocumentFixture.h"
#include "editor/SheetChanges.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <memory>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kRestore =
    QStringLiteral("前回、保存されずに終了した経歴書があります。復元しますか？");

// The real program (or the one with places to hold it at), run in a folder of its own (so its
// working folder is its own) with the test's state and settings folders, its sheet made
// changed by typing a name at start-up.
class Child {
public:
    Child(const TempDir& tmp, const QString& name, const QString& typed, const QString& document,
          const QString& binary = QStringLiteral(VITARO_BIN), const QProcessEnvironment& extra = {})
        : dir_(tmp.file(name))
    {
        QDir().mkpath(dir_);
        const QString program = dir_ + QStringLiteral("/vitaro");
        EXPECT_TRUE(QFile::copy(binary, program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        env.insert(QStringLiteral("XDG_STATE_HOME"), tmp.file(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.file(QStringLiteral("config")));
        if (!typed.isEmpty())
            env.insert(QStringLiteral("VITARO_TEST_TYPE_NAME"), typed);
        process_.setProcessEnvironment(env);
        process_.start(program, document.isEmpty() ? QStringList() : QStringList{document});
        EXPECT_TRUE(process_.waitForStarted());
    }
    ~Child()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Its first New has run: the signals are handled from here on.
    bool started()
    {
        return waitFor([this] { return QFileInfo::exists(dir_ + QStringLiteral("/temp/count.ini")); },
                       60000);
    }
    void signal(int sig) { ::kill(pid_t(process_.processId()), sig); }
    bool ended() { return process_.waitForFinished(60000); }
    QProcess& process() { return process_; }
    QString workingFolder() const { return dir_ + QStringLiteral("/temp"); }

private:
    QString dir_;
    QProcess process_;
};

class RecoveryAfterKill : public DocumentTest {
protected:
    QString folder = tmp.file(QStringLiteral("state/Vitaro/recovery"));
    QString doc = docPath(QStringLiteral("a.vtr"));

    void SetUp() override
    {
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
        // The document the children open, saved by a run of this process.
        start();
        form().Edit1->setText(QStringLiteral("初版"));
        save(doc);
        form().close();
        forms.reset();
        dialogs.clear();
    }
    QStringList copies() const
    {
        return QDir(folder).entryList({QStringLiteral("*.vtr")}, QDir::Files, QDir::Name);
    }
    bool copiesWritten(int n)
    {
        return waitFor([&] { return copies().size() == n; }, 60000);
    }
    // The next start, here in the test with its dialogs scripted: the offer comes after the
    // first show, as the program makes it.
    void startAgain()
    {
        create();
        form().enableRecovery(folder);
        form().show();
        form().OfferRecovery();
    }
    // The next start offers the one copy the killed child left, under its document's full
    // name; chosen, it opens as the changed sheet of that document.
    void restoreTheOnlyCopy()
    {
        dialogs.answerChoice(0);
        startAgain();
        ASSERT_EQ(dialogs.questions(), QStringList{kRestore});
        const QStringList choices = dialogs.calls().constLast().choices;
        ASSERT_EQ(choices.size(), 1);
        EXPECT_TRUE(choices[0].startsWith(doc + QStringLiteral("（"))) << choices[0].toStdString();
        EXPECT_EQ(form().Edit1->text(), QStringLiteral("改訂版"));
        EXPECT_TRUE(form().isWindowModified());
        EXPECT_EQ(form().DocumentFile, doc);
    }
    int choiceStartingWith(const QString& start) const
    {
        const QStringList choices = dialogs.calls().constLast().choices;
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].startsWith(start))
                return i;
        return -1;
    }
};

TEST_F(RecoveryAfterKill, OneCopyIsOfferedAndOpensAsTheChangedSheet)
{
    {
        Child child(tmp, QStringLiteral("one"), QStringLiteral("改訂版"), doc);
        ASSERT_TRUE(copiesWritten(1)) << child.process().readAllStandardError().toStdString();
        child.signal(SIGKILL);
        ASSERT_TRUE(child.ended());
    }
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyCopy());

    // A clean close that does not save leaves no copy behind.
    dialogs.answerQuestion(Answer::No);
    form().close();
    EXPECT_EQ(copies(), QStringList());
}

TEST_F(RecoveryAfterKill, TwoCopiesAreListedByNameAndTimeAndTheOtherIsKept)
{
    {
        Child first(tmp, QStringLiteral("first"), QStringLiteral("甲"), doc);
        ASSERT_TRUE(copiesWritten(1)) << first.process().readAllStandardError().toStdString();
        Child second(tmp, QStringLiteral("second"), QStringLiteral("乙"), {});
        ASSERT_TRUE(copiesWritten(2)) << second.process().readAllStandardError().toStdString();
        first.signal(SIGKILL);
        second.signal(SIGKILL);
        ASSERT_TRUE(first.ended());
        ASSERT_TRUE(second.ended());
    }
    // Answered once the list is known: the new sheet's copy.
    startAgain();
    ASSERT_EQ(dialogs.questions(), QStringList{kRestore});
    const QStringList choices = dialogs.calls().constLast().choices;
    ASSERT_EQ(choices.size(), 2);
    const int untitled = choiceStartingWith(QStringLiteral("無題（"));
    ASSERT_GE(untitled, 0) << choices.join(u' ').toStdString();
    ASSERT_GE(choiceStartingWith(doc + QStringLiteral("（")), 0)
        << choices.join(u' ').toStdString();
    for (const QString& choice : choices)
        EXPECT_TRUE(choice.contains(QRegularExpression(
            QStringLiteral("（\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}）$"))))
            << choice.toStdString();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral(" ")); // declined

    // Declined copies wait for a clean close: after an end without the user the next start
    // offers both again.
    form().closeWithoutQuestion();
    forms.reset();
    dialogs.clear();
    create();
    form().enableRecovery(folder);
    form().show();
    dialogs.answerChoice(untitled);
    form().OfferRecovery();
    ASSERT_EQ(dialogs.calls().constLast().choices, choices);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("乙"));
    EXPECT_TRUE(form().isWindowModified());
    EXPECT_EQ(form().DocumentFile, QString());
    EXPECT_EQ(copies().size(), 2);

    dialogs.answerQuestion(Answer::No);
    form().close();
    EXPECT_EQ(copies(), QStringList());
}

// A kill just before the first copy is packed: the sheet was staged whole, with its side
// file. The next start packs and offers it, and a clean close leaves nothing of it.
TEST_F(RecoveryAfterKill, AKillBeforeTheFirstCopyIsPackedLosesNothing)
{
    const QString held = tmp.file(QStringLiteral("held"));
    {
        QProcessEnvironment hold;
        hold.insert(QStringLiteral("VITARO_TEST_HOLD_RECOVERY"), held);
        Child child(tmp, QStringLiteral("run"), QStringLiteral("改訂版"), doc,
                    QStringLiteral(VITARO_HELD_BIN), hold);
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(held); }, 60000))
            << child.process().readAllStandardError().toStdString();
        EXPECT_EQ(copies(), QStringList());
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.stage")}, QDir::Dirs).size(), 1);
        child.signal(SIGKILL);
        ASSERT_TRUE(child.ended());
    }
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyCopy());

    dialogs.answerQuestion(Answer::No);
    form().close();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
              QStringList());
}

struct EndSignal {
    const char* name;
    int signal;
};

class EndedBySignal : public RecoveryAfterKill, public ::testing::WithParamInterface<EndSignal> {};

// A session's end or a terminal closes the program in order; a changed sheet keeps an
// up-to-date copy, an unchanged one leaves none.
TEST_P(EndedBySignal, KeepsTheCopyOfAChangedSheetOnly)
{
    for (const bool changed : {true, false}) {
        Child child(tmp, QStringLiteral("run") + QString::number(changed),
                    changed ? QStringLiteral("改訂版") : QString(), doc);
        ASSERT_TRUE(child.started());
        child.signal(GetParam().signal);
        ASSERT_TRUE(child.ended());
        EXPECT_EQ(child.process().exitStatus(), QProcess::NormalExit);
        EXPECT_FALSE(QFileInfo::exists(child.workingFolder()));
        ASSERT_EQ(copies().size(), changed ? 1 : 0) << changed;
        if (changed) {
            const QString copy = folder + u'/' + copies().first();
            EXPECT_TRUE(entryData(readZip(copy))
                            .value(QStringLiteral("基本登録情報.txt"))
                            .contains(cp932(QStringLiteral("改訂版"))));
            QString name = copy;
            name.replace(QStringLiteral(".vtr"), QStringLiteral(".name"));
            EXPECT_EQ(readAll(name), doc.toUtf8());
            QFile::remove(copy);
            QFile::remove(name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(EndSignal{"Term", SIGTERM}, EndSignal{"Hangup", SIGHUP}),
                         CaseName());

} // namespace
