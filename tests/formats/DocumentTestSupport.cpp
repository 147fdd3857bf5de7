/*
 * Supports the document tests by running the fixture script, listing folder trees and taking ZIP
 * archives apart at byte level. rawEntries finds the end record, follows it to the central
 * directory, and goes from each entry there to its local header, so a test can compare both copies
 * of a field. fromDos turns the packed dates and times it collects into a QDateTime. Problems show
 * up as GoogleTest failures, not as exceptions.
 */
#include "DocumentTestSupport.h"

#include "TestSupport.h"

#include <QDirIterator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vitaro::test {

QString fixture(const QString& name)
{
    return testDataDir() + QStringLiteral("/formats/fixtures/") + name;
}

void makeFixture(const QStringList& args)
{
    QByteArray err;
    const int rc = run(python3(), QStringList{fixture(QStringLiteral("make_fixtures.py"))} + args,
                       nullptr, &err);
    // A failed ASSERT returns from this function alone, so the calling test still runs on.
    ASSERT_EQ(rc, 0) << err.toStdString();
}

QStringList tree(const QString& folder)
{
    QStringList out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(base.relativeFilePath(it.next()));
    // The iterator promises no order; sorting makes two lists comparable.
    out.sort();
    return out;
}

namespace {

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

std::vector<RawEntry> rawEntries(const QByteArray& zip)
{
    std::vector<RawEntry> out;
    // The end record sits behind all entries, so the search runs from the back; its fixed part
    // takes 22 bytes.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) {
        ADD_FAILURE() << "no end of central directory";
        return {};
    }
    const quint16 count = u16(zip, end + 10);
    qsizetype at = qsizetype(u32(zip, end + 16));
    for (quint16 i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || u32(zip, at) != 0x02014b50) {
            ADD_FAILURE() << "bad central directory entry " << i;
            return {};
        }
        RawEntry e;
        e.flags = u16(zip, at + 8);
        e.method = u16(zip, at + 10);
        e.dosTime = u16(zip, at + 12);
        e.dosDate = u16(zip, at + 14);
        const quint16 nameLength = u16(zip, at + 28);
        e.name = zip.mid(at + 46, nameLength);
        const qsizetype local = qsizetype(u32(zip, at + 42));
        if (local + 30 > zip.size() || u32(zip, local) != 0x04034b50) {
            ADD_FAILURE() << "bad local header " << i;
            return {};
        }
        e.localFlags = u16(zip, local + 6);
        e.localMethod = u16(zip, local + 8);
        e.localDosTime = u16(zip, local + 10);
        e.localDosDate = u16(zip, local + 12);
        e.localName = zip.mid(local + 30, u16(zip, local + 26));
        out.push_back(e);
        // Name, extra field and comment follow the 46 fixed bytes; leaving one out would miss the
        // next entry's signature.
        at += 46 + nameLength + u16(zip, at + 30) + u16(zip, at + 32);
    }
    return out;
}

QDateTime fromDos(quint16 date, quint16 time)
{
    // Date 21092 with time 10435 gives 2021-03-04 05:06:06: year 1980 + 41, month 3, day 4,
    // seconds 3 * 2.
    return QDateTime(QDate(1980 + (date >> 9), (date >> 5) & 15, date & 31),
                     QTime(time >> 11, (time >> 5) & 63, (time & 31) * 2));
}

} // namespace vitaro::test
