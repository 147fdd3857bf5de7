/*
 * Helpers that let tests read and write files, start other programs and wait for them. File and
 * folder trouble is recorded as a non-fatal GoogleTest failure, so the test goes on after it. The
 * process and polling helpers record nothing and leave the caller to check what they return.
 */
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace vitaro::test {

TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/vitaro-test-XXXXXX"))
{
    if (!dir_.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString testDataDir() { return QStringLiteral(VITARO_TEST_DATA_DIR); }
QString python3() { return QStringLiteral(VITARO_PYTHON3); }
QString soffice() { return QStringLiteral(VITARO_SOFFICE); }

QProcessEnvironment isolatedEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(home);
    // These replace inherited values; other variables, such as PATH, pass through.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    return env;
}

// Failures come back as negative codes: -1 not started, -2 out of time, -3 crashed. On -1 and -2,
// out and err stay untouched. The time limit applies to starting and finishing separately.
int run(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err,
        int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return -1;
    // Ends the child's standard input, so a program reading it sees end of file instead of
    // waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -2;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition comes before the deadline, so even with ms 0 it is tried once.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace vitaro::test
