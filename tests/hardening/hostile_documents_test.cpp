// Hostile document files through the real open command: each is refused with a clear message
// in the general error report or opened soundly, nothing is written outside the working
// folder, and the sheet can be saved again afterwards.

#include "HardeningFixture.h"
#include "Messages.h"
#include "SheetArchive.h"
#include "ZipBuilder.h"
#include "formats/Document.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

QByteArray scrambledLetters(qsizetype n)
{
    QByteArray out(n, 'a');
    quint32 x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = char('a' + (x >> 16) % 26);
    }
    return out;
}

// What a case may use to aim outside the working folder.
struct Places {
    QString outside; // an empty folder in the program's folder, outside the working folder
};

struct DocumentCase {
    const char* name;
    std::function<QByteArray(const Places&)> bytes;
    QString refusal; // the start of the error report, or empty when the document opens
};

void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray withExtra(const QList<ZipEntrySpec>& extra)
{
    return zipArchive(sheetEntries() + extra);
}

const DocumentCase kCases[] = {
    {"Truncated",
     [](const Places&) {
         const QByteArray whole = zipArchive(sheetEntries());
         return whole.left(whole.size() / 2);
     },
     kDamaged},
    {"NotAZip", [](const Places&) { return QByteArray("職務経歴書ではありません\r\n"); }, kDamaged},
    {"DuplicateNames",
     [](const Places&) {
         return withExtra({deflated("count.ini", "1\r\n"),
                           deflated("set.csv", "2021/04/01/,2022/03/31/,x,,,,,,,,,,,\r\n")});
     },
     {}},
    {"TraversalNames",
     [](const Places&) {
         return withExtra({deflated("../count.ini", "9\r\n"), deflated("../outside/x", "x"),
                           deflated("a/../../y.txt", "y"), deflated("./../z.txt", "z")});
     },
     {}},
    {"AbsoluteNames",
     [](const Places& p) {
         return withExtra({deflated((p.outside + QStringLiteral("/abs.txt")).toUtf8(), "x"),
                           deflated("/etc/vitaro-hardening.txt", "x")});
     },
     {}},
    {"Backslashes",
     [](const Places&) {
         return withExtra({deflated("..\\..\\outside\\x.txt", "x"), deflated("sub\\x.txt", "x"),
                           deflated("\\rooted.txt", "x")});
     },
     {}},
    {"DriveLetters",
     [](const Places&) {
         return withExtra(
             {deflated("C:x.txt", "x"), deflated("C:/x.txt", "x"), deflated("c:\\x.txt", "x")});
     },
     {}},
    {"NulInNames",
     [](const Places&) {
         return withExtra({deflated(QByteArray("count.ini\0.txt", 14), "7\r\n"),
                           deflated(QByteArray("\0", 1), "x")});
     },
     {}},
    {"SymbolicLinks",
     [](const Places& p) {
         return withExtra({symbolicLink("set.csv", "/etc/passwd"),
                           symbolicLink("out", p.outside.toUtf8()),
                           deflated("out/x.txt", "through the link")});
     },
     {}},
    {"TenThousandEntries",
     [](const Places&) {
         QList<ZipEntrySpec> entries = sheetEntries();
         for (int i = 0; i < 10000; ++i)
             entries << stored(QByteArray::number(i) + ".txt", "x");
         return zipArchive(entries);
     },
     kTooMany},
    // The reader stops at the declared size, and the CRC of the whole tells the lie.
    {"DeclaresOneKilobyteInflatesToOneGibibyte",
     [](const Places&) { return withExtra({zeros(utf8(u"資格.txt"), 1u << 30, 1024)}); }, kDamaged},
    {"HonestBomb",
     [](const Places&) { return withExtra({zeros(utf8(u"資格.txt"), 1u << 30, 1u << 30)}); },
     kTooBig},
    // The ZIP library hands on a method it was built without as raw bytes.
    {"Bzip2Entry", [](const Places&) { return zipArchive(bzip2Entries()); }, kBzip2},
    {"EndRecordCountsTooFew",
     [](const Places&) { return withStatedCount(zipArchive(sheetEntries()), 9); }, kDamaged},
    {"EndRecordCountsTooMany",
     [](const Places&) { return withStatedCount(zipArchive(sheetEntries()), 13); }, kDamaged},
    {"Zip64UnpackedSizes",
     [](const Places&) { return zipArchive(zip64Entries(Zip64::UnpackedSize)); },
     {}},
    // The ZIP library cannot read an entry whose packed size stands in a zip64 field: the
    // document is refused whole rather than read in part.
    {"Zip64PackedSizes", [](const Places&) { return zipArchive(zip64Entries(Zip64::BothSizes)); },
     kDamaged},
    {"Zip64SizesWithoutTheirField",
     [](const Places&) {
         QList<ZipEntrySpec> entries = sheetEntries();
         entries[0].unpackedSize = 0xFFFFFFFFu;
         return zipArchive(entries);
     },
     kDamaged},
    {"InvalidCp932InEveryPart",
     [](const Places&) {
         QList<ZipEntrySpec> entries;
         for (const auto& [name, content] : sheetParts())
             entries << deflated(name, "\x81\x39\xA0\xFD\xFE\xFF\x82\r\n" + content + "\x81");
         return zipArchive(entries);
     },
     {}},
    // Letters that do not compress, so that no limit refuses the entry.
    {"MegabyteHeaderLine",
     [](const Places&) {
         return withExtra(
             {deflated(utf8(u"基本登録情報.txt"), scrambledLetters(1 << 20) + "\r\nname\r\n")});
     },
     {}},
};

class HostileDocument : public DocumentTest, public ::testing::WithParamInterface<DocumentCase> {
protected:
    void SetUp() override
    {
        start();
        dialogs.clear();
        QDir().mkpath(places.outside);
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
    }
    Places places{tmp.file(QStringLiteral("outside"))};
};

TEST_P(HostileDocument, IsRefusedOrOpenedSoundly)
{
    const DocumentCase& c = GetParam();
    const QString path = docPath(QStringLiteral("hostile.vtr"));
    writeAll(path, c.bytes(places));
    const QStringList before = treeListing(tmp.path(), QStringLiteral("temp"));

    const Cost cost;
    open(path);
    cost.report(c.name);

    if (c.refusal.isEmpty()) {
        EXPECT_EQ(dialogs.errors(), QStringList());
    } else {
        ASSERT_EQ(dialogs.errors().size(), 1);
        EXPECT_TRUE(dialogs.errors().first().startsWith(c.refusal))
            << dialogs.errors().first().toStdString();
    }
    // Nothing outside the working folder, no link inside it.
    EXPECT_EQ(treeListing(tmp.path(), QStringLiteral("temp")), before);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/vitaro-hardening.txt")));
    for (const QString& name : treeListing(appDir()))
        EXPECT_FALSE(QFileInfo(appDir() + name).isSymLink()) << name.toStdString();
    EXPECT_TRUE(temporaryFiles(appDir()).isEmpty());
    // A refused document leaves the empty sheet New made.
    if (!c.refusal.isEmpty()) {
        EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), QByteArray());
        EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
    }

    // Whatever was opened can be saved, and the saved document opens again.
    dialogs.clear();
    const QString again = docPath(QStringLiteral("again.vtr"));
    save(again);
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(dialogs.messages(), QStringList());
    dialogs.clear();
    open(again);
    EXPECT_EQ(dialogs.errors(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Hardening, HostileDocument, ::testing::ValuesIn(kCases), CaseName());

// Parts in code page 932 with bytes that are not code page 932: each such byte shows as
// U+FFFD and the rest of the text is kept.
TEST_F(DocumentTest, InvalidCp932BytesShowAsReplacementCharacters)
{
    start();
    dialogs.clear();
    QList<ZipEntrySpec> entries = sheetEntries();
    entries[4] = deflated(utf8(u"基本登録情報.txt"), "\x81\x39title\r\n\xFFname\r\n");
    const QString path = docPath(QStringLiteral("invalid.vtr"));
    QDir().mkpath(tmp.file(QStringLiteral("docs")));
    writeAll(path, zipArchive(entries));
    open(path);
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(form().Edit2->text(), QStringLiteral("\uFFFD9title"));
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("\uFFFDname"));
}

// A part in UTF-16 with surrogates that have no partner: each shows as U+FFFD, and the text
// is saved and opened again as shown.
TEST_F(DocumentTest, LoneSurrogatesInUtf16PartsShowAsReplacementCharacters)
{
    start();
    dialogs.clear();
    const char16_t units[] = {u'a', 0xD800, u'b', 0xDC00};
    QList<ZipEntrySpec> entries = sheetEntries();
    entries[0] = deflated(utf8(u"資格.txt"),
                          QByteArray("\xFF\xFE", 2) +
                              QByteArray(reinterpret_cast<const char*>(units), sizeof units));
    QDir().mkpath(tmp.file(QStringLiteral("docs")));
    const QString path = docPath(QStringLiteral("utf16.vtr"));
    writeAll(path, zipArchive(entries));
    open(path);
    EXPECT_EQ(dialogs.errors(), QStringList());
    const QString shown = QStringLiteral("a\uFFFDb\uFFFD");
    EXPECT_EQ(form().Memo1->toPlainText(), shown);

    const QString again = docPath(QStringLiteral("again.vtr"));
    save(again);
    restart();
    open(again);
    EXPECT_EQ(form().Memo1->toPlainText(), shown);
}

// Sizes that stand in zip64 fields, as Info-ZIP's "zip -fz" writes them: the parts are read
// whole.
TEST_F(DocumentTest, SizesInZip64FieldsAreRead)
{
    start();
    dialogs.clear();
    QDir().mkpath(tmp.file(QStringLiteral("docs")));
    const QString path = docPath(QStringLiteral("zip64.vtr"));
    writeAll(path, zipArchive(zip64Entries(Zip64::UnpackedSize)));
    open(path);
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(form().Memo1->toPlainText(), QStringLiteral("基本情報技術者"));
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
}

} // namespace
