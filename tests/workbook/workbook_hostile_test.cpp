/*
 * Checks that read() refuses damaged, oversized, unsupported and protected workbooks with the
 * right message. A case pairs a Writer, which puts a file at a given path, with the expected
 * message and the limits to read under. Helpers make Writers from raw bytes, from a BookParts or
 * from an archive with patched headers. The parameterised test runs the Writer, reads the file
 * through readError() and compares the text, while a separate test covers file names with control
 * characters.
 */
#include "BookParts.h"
#include "CaseName.h"
#include "TestSupport.h"
#include "workbook/WorkbookReader.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace vitaro::workbook {
namespace {

using namespace Qt::StringLiterals;
using test::BookParts;

using Writer = std::function<void(const QString& path)>;

struct HostileCase {
    std::string name;
    Writer write;
    QString message; // what the message says before the file's name
    ReadLimits limits;
};

// Failure output then names the case instead of dumping its members as bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

HostileCase hostile(std::string name, Writer write, QString message, ReadLimits limits = {})
{
    return HostileCase{std::move(name), std::move(write), std::move(message), limits};
}

// Starts from the default limits and changes just what the case needs, so that the lowered limit
// is what causes the refusal.
ReadLimits with(const std::function<void(ReadLimits&)>& change)
{
    ReadLimits limits;
    change(limits);
    return limits;
}

Writer bytes(const QByteArray& content)
{
    // The content is captured by value, because the Writer runs long after the argument it was
    // made from is gone.
    return [content](const QString& path) { vitaro::test::writeAll(path, content); };
}

Writer book(const BookParts& parts)
{
    return [parts](const QString& path) { parts.write(path); };
}

BookParts withSheet(const QByteArray& sheetData, const QByteArray& afterData = {})
{
    BookParts parts;
    parts.sheet(sheetData, afterData);
    return parts;
}

// The workbook's archive with the entry's header fields changed.
Writer patched(const BookParts& parts, const QByteArray& entry, QList<std::array<int, 3>> fields)
{
    // Each field is {local offset, central offset, value}. {8, 10, 12} sets the compression method
    // to 12, and {6, 8, 1} sets flag bit 0, which marks an entry as encrypted. {22, 24, 10} with
    // {24, 26, 0} writes the two halves of the 32-bit uncompressed size, which then claims 10
    // bytes.
    return [=](const QString& path) {
        QByteArray zip = parts.zip();
        for (const auto& [local, central, value] : fields)
            test::patchEntry(zip, entry, local, central, quint16(value));
        vitaro::test::writeAll(path, zip);
    };
}

// Two sheets of two cells each.
BookParts twoSheets()
{
    BookParts parts;
    // Both sheets use rId1 and so share one part. Its two cells count once per sheet, which makes
    // four against the limit of three.
    parts.set(u"xl/workbook.xml"_s,
              test::workbookXml("<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "<sheet name=\"b\" sheetId=\"2\" r:id=\"rId1\"/>"));
    parts.sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>");
    return parts;
}

constexpr char kOle2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// A compound file with these UTF-16LE stream names, the first at offset at.
QByteArray compoundFile(const QStringList& names, qsizetype at = 512)
{
    QByteArray file(kOle2, 8);
    // Zeros fill the space between the signature and the first name, so at must be no less than 8.
    file.append(QByteArray(at - 8, '\0'));
    // utf16() yields the host's byte order, which is UTF-16LE on a little-endian machine. The 64
    // zeros keep neighbouring names apart.
    for (const QString& name : names)
        file.append(reinterpret_cast<const char*>(name.utf16()), name.size() * 2).append(64, '\0');
    return file;
}

// These texts end where the file's path follows; the test appends the path before comparing.
const QString kDamaged = u"ブックを読み込めません（xlsx形式ではないか、壊れています）："_s;
const QString kTooLarge = u"ブックを読み込めません（大きさが上限を超えています）："_s;
const QString kOutside =
    u"ブックを読み込めません（1,048,576行・16,384列の範囲の外にセルがあります）："_s;
const QString kDocumentType =
    u"ブックを読み込めません（文書型定義（DTD）を含む部分があります）："_s;
const QString kOldBinary = u"ブックを読み込めません（Excel 97-2003 形式（.xls）のブックです）："_s;
const QString kPassword = u"ブックを読み込めません（パスワードで保護されています）："_s;

// Expands to 6 * 7 * 8 = 336 copies of "lol", 1008 characters in all. That is small, so the
// refusal has to come from the document type and not from a size limit.
const QByteArray kBillionLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&d;</t>"
    "</si></sst>";

class WorkbookHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(WorkbookHostile, RefusedWithItsMessage)
{
    vitaro::test::TempDir dir;
    // A name outside ASCII also checks that the path survives opening the file and being quoted in
    // the message.
    const QString path = dir.file(u"職務経歴書.xlsx"_s);
    GetParam().write(path);
    const QString message = test::readError(path, GetParam().limits);
    // Messages show the path with the platform's own separators.
    const QString name = QDir::toNativeSeparators(path);
    if (GetParam().message == kOldBinary || GetParam().message == kPassword) {
        // These go on to say how to save the workbook as .xlsx.
        EXPECT_TRUE(message.startsWith(GetParam().message + name + u'。')) << message.toStdString();
        EXPECT_TRUE(message.contains(u"「Excel ブック (*.xlsx)」を選んで保存"_s));
        EXPECT_TRUE(message.endsWith(u"ください。"_s));
    } else {
        // The whole message is compared, so added text fails the case too.
        EXPECT_EQ(message, GetParam().message + name);
    }
}

// Several cases sit just past an edge. XFE is the column after XFD, and an unnamed cell after XFD1
// would land there. "abc" and "def" fit a limit of 5 separately but not joined, and the empty
// <si/> is the third string against a limit of 2. The password name that starts 4 bytes before 1
// MiB has its other 28 bytes beyond it. OldBinaryTooLarge has 4080 bytes against a limit of 1000
// and still has to be reported as an old workbook, not as too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbookHostile,
    ::testing::Values(
        hostile("NotAZip", bytes("これはブックではありません"), kDamaged),
        hostile("EmptyFile", bytes({}), kDamaged),
        hostile(
            "TruncatedZip",
            [](const QString& p) {
                // The end of central directory record takes at least 22 bytes, so cutting 30
                // removes it whole when the archive has no comment.
                const QByteArray zip = BookParts().zip();
                vitaro::test::writeAll(p, zip.left(zip.size() - 30));
            },
            kDamaged),
        hostile("NoWorkbookPart", book(BookParts().remove(u"xl/workbook.xml"_s)), kDamaged),
        hostile("NoWorksheetPart", book(BookParts().remove(u"xl/worksheets/sheet1.xml"_s)),
                kDamaged),
        hostile("SheetWithoutRelationship",
                book(BookParts().set(u"xl/workbook.xml"_s,
                                     test::workbookXml("<sheet name=\"a\" r:id=\"rId7\"/>"))),
                kDamaged),
        hostile("MalformedXml", book(withSheet("<row><c><v>1</v></row>")), kDamaged),
        hostile("TextAfterTheRoot",
                book(BookParts().set(u"xl/worksheets/sheet1.xml"_s,
                                     test::worksheetXml({}) + "<extra/>")),
                kDamaged),
        hostile("SharedStringOutOfRange", book(withSheet("<row><c t=\"s\"><v>5</v></c></row>")),
                kDamaged),
        hostile("NotANumber", book(withSheet("<row><c><v>12abc</v></c></row>")), kDamaged),
        hostile("InfiniteNumber", book(withSheet("<row><c><v>inf</v></c></row>")), kDamaged),
        hostile("UnknownCellType", book(withSheet("<row><c t=\"x\"><v>1</v></c></row>")), kDamaged),
        hostile("BadReference", book(withSheet("<row><c r=\"1A\"><v>1</v></c></row>")), kDamaged),
        hostile("DeclaredSizeTooSmall",
                patched(withSheet("<row><c><v>1</v></c></row>"), "xl/worksheets/sheet1.xml",
                        {{22, 24, 10}, {24, 26, 0}}),
                kDamaged),
        hostile("FileTooLarge", book(BookParts()), kTooLarge,
                with([](ReadLimits& l) { l.maxFileSize = 1000; })),
        hostile("PartTooLarge", book(withSheet(QByteArray(600, ' '))), kTooLarge,
                with([](ReadLimits& l) { l.maxPartSize = 500; })),
        hostile("PartsTooLargeTogether", book(BookParts()), kTooLarge,
                with([](ReadLimits& l) { l.maxTotalSize = 800; })),
        hostile("ZipBombByRatio", book(withSheet(QByteArray(3 << 20, ' '))), kTooLarge),
        hostile("TooManyEntries", book(BookParts()),
                u"ブックを読み込めません（ファイルの数が多すぎます）："_s,
                with([](ReadLimits& l) { l.maxEntries = 3; })),
        hostile("TooManySheets", book(twoSheets()),
                u"ブックを読み込めません（シートの数が上限の1枚を超えています）："_s,
                with([](ReadLimits& l) { l.maxSheets = 1; })),
        hostile("TooManyCellsOverTwoSheets", book(twoSheets()),
                u"ブックを読み込めません（セルの数が上限の3個を超えています）："_s,
                with([](ReadLimits& l) { l.maxCells = 3; })),
        hostile("TooManySharedStrings",
                book(BookParts().set(u"xl/sharedStrings.xml"_s,
                                     "<sst><si><t>a</t></si><si><t>b</t></si><si/></sst>")),
                u"ブックを読み込めません（文字列の数が上限の2個を超えています）："_s,
                with([](ReadLimits& l) { l.maxSharedStrings = 2; })),
        hostile("RichTextTooLongOnceJoined",
                book(withSheet("<row><c t=\"inlineStr\"><is><r><t>abc</t></r><r><t>def</t></r>"
                               "</is></c></row>")),
                u"ブックを読み込めません（文字数が上限の5文字を超えるセルがあります）："_s,
                with([](ReadLimits& l) { l.maxTextLength = 5; })),
        hostile("FormulaTextTooLong", book(withSheet("<row><c t=\"str\"><v>abcdef</v></c></row>")),
                u"ブックを読み込めません（文字数が上限の5文字を超えるセルがあります）："_s,
                with([](ReadLimits& l) { l.maxTextLength = 5; })),
        hostile("ColumnPastTheLast", book(withSheet("<row><c r=\"XFE1\"><v>1</v></c></row>")),
                kOutside),
        hostile("RowPastTheLast", book(withSheet("<row><c r=\"A1048577\"><v>1</v></c></row>")),
                kOutside),
        hostile("RowNumberPastTheLast", book(withSheet("<row r=\"1048577\"><c><v>1</v></c></row>")),
                kOutside),
        hostile("UnnamedCellAfterTheLastColumn",
                book(withSheet("<row><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>")), kOutside),
        hostile("HugeReference",
                book(withSheet("<row><c r=\"ZZZZZZZZZZ99999999999999\"><v>1</v></c></row>")),
                kOutside),
        hostile("MergePastTheLastColumn",
                book(withSheet({}, "<mergeCells><mergeCell ref=\"A1:XFE2\"/></mergeCells>")),
                kOutside),
        hostile("SmallerBounds", book(withSheet("<row><c r=\"C3\"><v>1</v></c></row>")),
                u"ブックを読み込めません（2行・2列の範囲の外にセルがあります）："_s,
                with([](ReadLimits& l) {
                    // C3 is in the third row and the third column, one past both bounds, and the
                    // message has to quote these lowered values.
                    l.maxRow = 2;
                    l.maxColumn = 2;
                })),
        hostile("BillionLaughs", book(BookParts().set(u"xl/sharedStrings.xml"_s, kBillionLaughs)),
                kDocumentType),
        hostile(
            "ExternalEntity",
            book(BookParts().set(u"xl/workbook.xml"_s,
                                 "<!DOCTYPE workbook [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                                     test::workbookXml("<sheet name=\"&x;\" r:id=\"rId1\"/>"))),
            kDocumentType),
        hostile("Bzip2Method", patched(BookParts(), "xl/worksheets/sheet1.xml", {{8, 10, 12}}),
                u"ブックを読み込めません（対応していない圧縮形式（方式 12）の部分があります）："_s),
        hostile("EncryptedEntry", patched(BookParts(), "xl/workbook.xml", {{6, 8, 1}}),
                u"ブックを読み込めません（暗号化された部分があります）："_s),
        hostile("OldBinaryWorkbook", bytes(compoundFile({u"Workbook"_s, u"SummaryInformation"_s})),
                kOldBinary),
        hostile("PasswordProtected",
                bytes(compoundFile({u"EncryptionInfo"_s, u"EncryptedPackage"_s})), kPassword),
        hostile("PasswordProtectedNameAcrossAChunk",
                bytes(compoundFile({u"EncryptedPackage"_s}, (qsizetype(1) << 20) - 4)), kPassword),
        hostile("OldBinaryTooLarge", bytes(compoundFile({u"Workbook"_s}, 4000)), kOldBinary,
                with([](ReadLimits& l) { l.maxFileSize = 1000; })),
        hostile(
            "MissingFile", [](const QString&) {}, u"ブックを開けません："_s)),
    vitaro::test::CaseName());

TEST(WorkbookMessages, NamesCannotBreakTheMessage)
{
    vitaro::test::TempDir dir;
    // The name holds a line break and U+202E, which reverses the direction of the text after it.
    // Either could make the message read as something else.
    const QString path = dir.file(u"a\nb\u202e.xlsx"_s);
    vitaro::test::writeAll(path, "not a workbook");
    const QString message = test::readError(path);
    EXPECT_TRUE(message.startsWith(kDamaged));
    // Checks only that the characters are gone, not what stands in their place.
    EXPECT_FALSE(message.contains(u'\n'));
    EXPECT_FALSE(message.contains(QChar(0x202e)));
}

} // namespace
} // namespace vitaro::workbook
