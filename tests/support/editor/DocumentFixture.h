#pragma once

#include "EditorFixture.h"
#include "formats/TextCodec.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPushButton>

namespace vitaro::test {

inline QByteArray cp932(const QString& text)
{
    return text::encode(text, text::Encoding::Cp932);
}

// One entry of a ZIP archive as Python's zipfile reads it.
struct ZipEntry {
    int flagBits = 0;
    int compressType = 0;
    QByteArray data;
};
using ZipEntries = QMap<QString, ZipEntry>;

// Reads an archive with Python's zipfile, an independent reader; fails the test when it
// cannot, or when an entry fails its CRC.
inline ZipEntries readZip(const QString& path)
{
    QByteArray out;
    QByteArray err;
    const int code =
        run(python3(), {testDataDir() + QStringLiteral("/formats/read_zip.py"), path}, &out, &err);
    EXPECT_EQ(code, 0) << err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(out).object();
    EXPECT_TRUE(json.value(QStringLiteral("bad")).isNull());
    ZipEntries entries;
    for (const QJsonValue v : json.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject e = v.toObject();
        entries.insert(
            e.value(QStringLiteral("name")).toString(),
            {e.value(QStringLiteral("flag_bits")).toInt(),
             e.value(QStringLiteral("compress_type")).toInt(),
             QByteArray::fromHex(e.value(QStringLiteral("data")).toString().toLatin1())});
    }
    return entries;
}

inline QMap<QString, QByteArray> entryData(const ZipEntries& entries)
{
    QMap<QString, QByteArray> out;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out.insert(it.key(), it->data);
    return out;
}

// Every file and folder under root, as paths relative to it, except under skip.
inline QStringList treeListing(const QString& root, const QString& skip = {})
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(root).relativeFilePath(it.next());
        if (skip.isEmpty() || (rel != skip && !rel.startsWith(skip + u'/')))
            out << rel;
    }
    out.sort();
    return out;
}

// A run of the program with the document commands at hand.
class DocumentTest : public EditorTest {
protected:
    QString docPath(const QString& name) const { return tmp.file(QStringLiteral("docs/") + name); }

    // Saves through the save command, answering its dialog with path.
    void save(const QString& path)
    {
        dialogs.answerSave(path);
        form().Button2->click();
    }
    // Opens through the open command, answering its dialog with path.
    void open(const QString& path)
    {
        dialogs.answerOpen(path);
        form().Button5->click();
    }
    // Closes this run (the working folder goes with it) and starts a new one in the same
    // program folder.
    void restart()
    {
        form().close();
        forms.reset();
        dialogs.clear();
        start();
    }
};

} // namespace vitaro::test
