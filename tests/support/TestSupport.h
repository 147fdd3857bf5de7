#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <ostream>

// QString in GoogleTest messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << "bytes[" << b.size() << "] " << b.toHex(' ').toStdString();
}
QT_END_NAMESPACE

namespace vitaro::test {

// A folder of its own for each test, removed afterwards; path() ends without a separator.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
QString testDataDir(); // the tests/ folder of the source tree
QString python3();     // Debian's python3, which has openpyxl
QString soffice();     // LibreOffice, or empty when not installed

// This process's environment with the user's folders (HOME and the XDG folders for settings,
// state, data and cache) moved under root, so a started program never reads or writes the
// real user's files.
QProcessEnvironment isolatedEnvironment(const QString& root);

// Runs a program; returns its exit code and fills standard output and error.
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr,
        QByteArray* err = nullptr, int timeoutMs = 120000);

// Polls done every 20 ms until it holds (true) or ms have passed (false): for what another
// process does, which no signal of this one reports.
bool waitFor(const std::function<bool()>& done, int ms = 120000);

} // namespace vitaro::test
