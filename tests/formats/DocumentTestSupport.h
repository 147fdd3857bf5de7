#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace vitaro::test {

// A document fixture of tests/formats/fixtures.
QString fixture(const QString& name);

// Runs fixtures/make_fixtures.py with args (writes big documents at test time).
void makeFixture(const QStringList& args);

// Every file and folder under folder, as relative paths with "/", sorted.
QStringList tree(const QString& folder);

// One entry of a ZIP archive as its local header and its central directory entry say.
struct RawEntry {
    QByteArray name;        // central directory
    QByteArray localName;
    quint16 flags = 0;      // central directory
    quint16 localFlags = 0;
    quint16 method = 0;     // central directory
    quint16 localMethod = 0;
    quint16 dosTime = 0;    // central directory
    quint16 dosDate = 0;
    quint16 localDosTime = 0;
    quint16 localDosDate = 0;
};

// The entries of an archive read straight from its bytes; empty after a test failure.
std::vector<RawEntry> rawEntries(const QByteArray& zip);

// A local date and time as a ZIP entry stores it (DOS form, seconds halved).
QDateTime fromDos(quint16 date, quint16 time);

} // namespace vitaro::test
