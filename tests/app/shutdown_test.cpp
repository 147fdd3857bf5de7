/*
 * Runs a copy of the built program in a temporary folder, sends it a signal, and checks that it
 * exits normally and leaves neither temp nor temp.lock. Each signal is one case of the same test.
 */
#include "CaseName.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

using vitaro::test::waitFor;

namespace {

struct SignalCase {
    const char* name;
    int signal;
};

class EndedBySignal : public ::testing::TestWithParam<SignalCase> {};

// A portable copy in a folder of its own, ended as a session end or a terminal would end it,
// still removes its working folder and lock.
TEST_P(EndedBySignal, RemovesTheWorkingFolder)
{
    vitaro::test::TempDir tmp;
    const QString program = tmp.file(QStringLiteral("vitaro"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VITARO_BIN), program));
    QProcess p;
    p.setProcessEnvironment(vitaro::test::isolatedEnvironment(tmp.path()));
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted());
    // The signal waits for this file, which shows that the working folder is in place. A signal
    // sent too early could meet the default action, which ends a process without any clean-up.
    const QString counter = tmp.file(QStringLiteral("temp/count.ini"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(counter); }, 60000))
        << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), GetParam().signal);
    ASSERT_TRUE(p.waitForFinished(60000));
    // A process ended by an unhandled signal would report CrashExit here.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("temp"))));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("temp.lock"))));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP},
                                           SignalCase{"Interrupt", SIGINT}),
                         vitaro::test::CaseName());

} // namespace
