/*
 * Pins the exact bytes a sheet gives when saved as CSV, and the sheet that opening CSV bytes
 * gives. The save tests fill a new sheet through a lambda taken from a case table, write it to a
 * temporary directory and compare the whole file. A second group edits a sheet after a save and
 * expects the file that an unsaved sheet with the same edit gives. The open tests go the other
 * way: they write bytes to disk, open them through the application object, check the cell texts
 * and mostly save again to compare the bytes.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vitaro::test::errorOf;
using vitaro::test::newSheet;
using vitaro::test::readAll;
using vitaro::test::CaseName;
using vitaro::test::TempDir;
using vitaro::test::text;
using vitaro::test::texts;
using vitaro::test::writeAll;

// Writes plain text through setValue, so a leading "=" stays text; a case that wants a formula has
// to call setFormula itself. The address must be Latin-1.
void put(xl::Worksheet& sheet, const char* cell, const QString& text)
{
    sheet.range(QString::fromLatin1(cell)).setValue(text);
}

// The bytes are read while dir is still in scope, so the caller gets the file's content and never
// a path into a directory that is already gone. Calling this twice on one sheet saves it twice,
// which the tests of repeated saving depend on.
QByteArray savedCsv(xl::Worksheet& sheet)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("set.csv"));
    sheet.saveAs(path, xl::xlCSV);
    return readAll(path);
}

// fill builds the sheet from empty, and bytes is the whole expected file including the last line
// break, so a stray mark or extra row fails the case.
struct BytesCase {
    std::string name;
    std::function<void(xl::Worksheet&)> fill;
    QByteArray bytes;
};

class CsvBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(CsvBytes, AreTheRecordTableFormat)
{
    auto sheet = newSheet();
    GetParam().fill(*sheet);
    EXPECT_EQ(savedCsv(*sheet), GetParam().bytes);
}

// Quoting is only used where a field needs it: a comma, a quote or a line break puts quotes around
// the field, and quotes inside it are doubled, so say "hi" becomes "say ""hi""". A sheet with no
// cells gives a file of zero bytes, not an empty line.
INSTANTIATE_TEST_SUITE_P(
    Engine, CsvBytes,
    ::testing::Values(
        BytesCase{"Empty", [](xl::Worksheet&) {}, QByteArray()},
        BytesCase{"Plain",
                  [](xl::Worksheet& s) {
                      put(s, "A1", QStringLiteral("a"));
                      put(s, "B1", QStringLiteral("b"));
                  },
                  "a,b\r\n"},
        BytesCase{"Comma", [](xl::Worksheet& s) { put(s, "A1", QStringLiteral("a,b")); },
                  "\"a,b\"\r\n"},
        BytesCase{"Quote", [](xl::Worksheet& s) { put(s, "A1", QStringLiteral("say \"hi\"")); },
                  "\"say \"\"hi\"\"\"\r\n"},
        BytesCase{"LineBreakInside",
                  [](xl::Worksheet& s) {
                      // The break inside the field is kept as it is within the quotes, while the
                      // break after z ends the record. Only the field that holds the break is
                      // quoted.
                      put(s, "A1", QStringLiteral("x\r\ny"));
                      put(s, "B1", QStringLiteral("z"));
                  },
                  "\"x\r\ny\",z\r\n"},
        BytesCase{"EmptyFieldBetween",
                  [](xl::Worksheet& s) {
                      // B1 is never written, yet it must still take up a field, or c would slide
                      // into the second column.
                      put(s, "A1", QStringLiteral("a"));
                      put(s, "C1", QStringLiteral("c"));
                  },
                  "a,,c\r\n"},
        BytesCase{"WrittenEmptyFieldsAtTheEnd",
                  [](xl::Worksheet& s) {
                      put(s, "A1", QStringLiteral("a"));
                      // Writing empty text still counts as using the cell, so the row is three
                      // fields wide and ends in two commas. Without this write the same row would
                      // be just "a".
                      s.range(QStringLiteral("B1:C1")).setValue(QString());
                  },
                  "a,,\r\n"},
        BytesCase{"EveryRowAsWideAsTheWidest",
                  [](xl::Worksheet& s) {
                      // Row 2 reaches column C, so row 1 is padded to three fields as well and
                      // becomes "a,,". The width belongs to the sheet and not to the single row.
                      put(s, "A1", QStringLiteral("a"));
                      put(s, "A2", QStringLiteral("b"));
                      put(s, "C2", QStringLiteral("c"));
                  },
                  "a,,\r\nb,,c\r\n"},
        BytesCase{"EmptyRowBetween",
                  [](xl::Worksheet& s) {
                      // The sheet is one column wide, so the empty row 2 has one empty field and
                      // no comma: only its line break is written. Dropping it would move c up to
                      // row 2 when the file is read back.
                      put(s, "A1", QStringLiteral("a"));
                      put(s, "A3", QStringLiteral("c"));
                  },
                  "a\r\n\r\nc\r\n"},
        BytesCase{"FormatsDoNotWiden",
                  [](xl::Worksheet& s) {
                      put(s, "A1", QStringLiteral("a"));
                      // E5 now exists as a cell, but only for its border. Width and height come
                      // from written values, so the file stays one field by one row instead of
                      // five by five.
                      s.range(QStringLiteral("E5")).borders(9).setWeight(4);
                  },
                  "a\r\n"},
        BytesCase{"TextWithEquals", [](xl::Worksheet& s) { put(s, "A1", QStringLiteral("=1+1")); },
                  "=1+1\r\n"},
        BytesCase{"FormulaAsItsResult",
                  [](xl::Worksheet& s) {
                      // The second argument is the cached result, and that is what goes into the
                      // file. The text "=1+1" in the case before has no result, so it is written
                      // as it stands.
                      s.range(QStringLiteral("A1"))
                          .setFormula(QStringLiteral("=1+1"), QStringLiteral("2"));
                  },
                  "2\r\n"},
        BytesCase{"CodePage932", [](xl::Worksheet& s) { put(s, "A1", text(u"職務～①ｱ")); },
                  QByteArray::fromHex("904596b181608740b1").append("\r\n")},
        BytesCase{"Utf8WhenACharacterDoesNotFit",
                  [](xl::Worksheet& s) {
                      // This character alone would fit code page 932. The one in B1 does not, and
                      // since a file has one encoding, both are written as UTF-8 behind a byte
                      // order mark.
                      put(s, "A1", text(u"職"));
                      put(s, "B1", text(u"한"));
                  },
                  QByteArray::fromHex("efbbbf").append(text(u"職,한\r\n").toUtf8())}),
    CaseName());

// ---- saving again

// The writer keeps the line of every row it wrote and encodes again only the rows changed
// since: an edit between two saves must give the file a sheet edited before its first save
// gives.
struct EditCase {
    std::string name;
    std::function<void(xl::Worksheet&)> edit;
};

// gtest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the raw bytes of the struct. It has to stay in the same namespace as
// EditCase.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvSavedAgain : public ::testing::TestWithParam<EditCase> {};

// Gives each cell of A1:C4 its own address as text, such as "B3" in B3. As no two cells are alike,
// a kept line that ends up at the wrong row shows in the comparison.
void fillTable(xl::Worksheet& s)
{
    for (int r = 1; r <= 4; ++r)
        for (const char* col : {"A", "B", "C"})
            put(s, (QString::fromLatin1(col) + QString::number(r)).toLatin1().constData(),
                QStringLiteral("%1%2").arg(QString::fromLatin1(col)).arg(r));
}

// The two sheets get the same table and the same edit, and differ in the extra save before the
// edit. The expected file is therefore made by the writer itself, and the CsvBytes cases are what
// tie it to fixed bytes.
TEST_P(CsvSavedAgain, IsTheFileOfASheetEditedBeforeItsFirstSave)
{
    auto fresh = newSheet();
    fillTable(*fresh);
    GetParam().edit(*fresh);
    auto savedBefore = newSheet();
    fillTable(*savedBefore);
    // The result is dropped on purpose: the call is here so that the sheet holds kept lines when
    // the edit comes. Without it both sheets would take the same path.
    savedCsv(*savedBefore);
    GetParam().edit(*savedBefore);
    EXPECT_EQ(savedCsv(*savedBefore), savedCsv(*fresh));
    // and once more, with nothing changed in between
    EXPECT_EQ(savedCsv(*savedBefore), savedCsv(*fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, CsvSavedAgain,
    ::testing::Values(
        EditCase{"Nothing", [](xl::Worksheet&) {}},
        EditCase{"OneCell", [](xl::Worksheet& s) { put(s, "B2", QStringLiteral("new")); }},
        EditCase{"RowInsertedAtTheTop",
                 [](xl::Worksheet& s) {
                     // Inserting moves the four kept rows down by one, so A1 is free for the next
                     // write and "A1" is now the text of row 2.
                     s.range(QStringLiteral("A1:C1")).entireRow().insert();
                     put(s, "A1", QStringLiteral("top"));
                 }},
        EditCase{"RowInsertedAndLeftEmpty",
                 [](xl::Worksheet& s) { s.range(QStringLiteral("A3")).entireRow().insert(); }},
        EditCase{"RowDeleted",
                 [](xl::Worksheet& s) { s.range(QStringLiteral("A2")).entireRow().remove(); }},
        EditCase{"LastRowDeleted",
                 [](xl::Worksheet& s) { s.range(QStringLiteral("A4")).entireRow().remove(); }},
        EditCase{"RowAppended", [](xl::Worksheet& s) { put(s, "A5", QStringLiteral("a5")); }},
        EditCase{"MergeAcrossRows",
                 [](xl::Worksheet& s) { s.range(QStringLiteral("B2:C3")).setMergeCells(true); }},
        EditCase{"Formula",
                 [](xl::Worksheet& s) {
                     // The text C3 is replaced by a formula, so the kept line of row 3 is out of
                     // date although no setValue ran. The new line must end in the cached result
                     // 2.
                     s.range(QStringLiteral("C3")).setFormula(QStringLiteral("=1+1"),
                                                              QStringLiteral("2"));
                 }},
        EditCase{"WiderSheet", [](xl::Worksheet& s) { put(s, "E1", QStringLiteral("e")); }},
        EditCase{"ACharacterOutsideCodePage932",
                 [](xl::Worksheet& s) { put(s, "A3", text(u"\U00020BB7野家")); }},
        EditCase{"BackIntoCodePage932",
                 [](xl::Worksheet& s) {
                     // The save that follows happens while A3 holds a character outside code page
                     // 932. A3 then gets one that fits, so the rows kept from that save were
                     // encoded for a different kind of file than the next save needs.
                     put(s, "A3", text(u"\U00020BB7"));
                     TempDir dir;
                     s.saveAs(dir.file(QStringLiteral("between.csv")), xl::xlCSV);
                     put(s, "A3", text(u"吉"));
                 }}),
    CaseName());

// ---- open

QString writeFile(const TempDir& dir, const QString& name, const QByteArray& bytes)
{
    // Returning the path lets a test write the file and open it in one expression.
    const QString path = dir.file(name);
    writeAll(path, bytes);
    return path;
}

TEST(EngineCsvOpen, RoundTripsATableWrittenByTheProgramByteForByte)
{
    // Fourteen fields a record: dates, quoted texts, flags, several-line details.
    QByteArray table;
    // Record 1 has all fourteen fields filled; record 2 has empty ones in the middle and at its
    // end. The last field holds a line break, so splitting the file at line breaks would give
    // three records instead of two.
    table += "2019/04/01/,2020/03/31/,\"a,b\",\"say \"\"x\"\"\",C++,-1,0,0,0,0,0,0,-1,";
    table += "\"line1\r\nline2\"\r\n";
    table += QByteArray::fromHex("904596b1") + ",,,,,0,0,0,0,0,0,0,0,\r\n";
    TempDir dir;
    const QString path = writeFile(dir, QStringLiteral("set.csv"), table);
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    auto sheet = app->workbooks().open(path)->worksheets(1);
    EXPECT_EQ(sheet->name(), QStringLiteral("set"));
    EXPECT_EQ(sheet->range(QStringLiteral("N1")).value(), QStringLiteral("line1\r\nline2"));
    EXPECT_EQ(sheet->range(QStringLiteral("A2")).value(), text(u"職務"));
    // Column N is the fourteenth. The count is taken before saving, because a lost last column
    // would also drop the closing comma of record 2.
    EXPECT_EQ(sheet->usedColumns(), 14);
    // Saves over the file the sheet was opened from, so the comparison with table covers both
    // reading and writing.
    sheet->saveAs(path, xl::xlCSV);
    EXPECT_EQ(readAll(path), table);
}

// saved need not equal bytes: saving pads short rows and picks the encoding from the content,
// whatever the input used.
struct OpenCase {
    std::string name;
    QByteArray bytes;
    QStringList row1; // A1, B1, C1
    QByteArray saved; // the same sheet saved again
};

class CsvOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CsvOpen, ReadsTheRowsAsText)
{
    TempDir dir;
    const QString path = writeFile(dir, QStringLiteral("in.csv"), GetParam().bytes);
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    // The returned workbook is not kept. The cells are then read through the application itself,
    // so this also relies on the file just opened being the current one.
    app->workbooks().open(path);
    QStringList row1;
    for (const char* cell : {"A1", "B1", "C1"})
        row1 << app->range(QString::fromLatin1(cell)).value();
    EXPECT_EQ(row1, GetParam().row1);
    const QString out = dir.file(QStringLiteral("out.csv"));
    app->worksheets(1)->saveAs(out, xl::xlCSV);
    EXPECT_EQ(readAll(out), GetParam().saved);
}

// A short row is padded on saving: "d" becomes "d,,". The encoding follows the text: both UTF-16
// inputs fit code page 932 and are saved in it without a mark, while the UTF-8 case stays UTF-8
// because one character does not fit. The UTF-16 literal needs its length of 10 bytes, five units
// of two, because its zero bytes would end a C string; it also takes a little-endian machine for
// granted. Numbers keep their zeros and spaces.
INSTANTIATE_TEST_SUITE_P(
    Engine, CsvOpen,
    ::testing::Values(OpenCase{"ZeroBytes", QByteArray(), texts({u"", u"", u""}), QByteArray()},
                      OpenCase{"MissingTrailingFields", "a,b,c\r\nd\r\n", texts({u"a", u"b", u"c"}),
                               "a,b,c\r\nd,,\r\n"},
                      OpenCase{"Utf8Mark",
                               QByteArray::fromHex("efbbbf") + text(u"職,한\r\n").toUtf8(),
                               texts({u"職", u"한", u""}),
                               QByteArray::fromHex("efbbbf") + text(u"職,한\r\n").toUtf8()},
                      OpenCase{"Utf16LeMark",
                               QByteArray::fromHex("fffe") +
                                   QByteArray(reinterpret_cast<const char*>(u"x,職\r\n"), 10),
                               texts({u"x", u"職", u""}),
                               QByteArray("x,") + QByteArray::fromHex("9045") + "\r\n"},
                      OpenCase{"Utf16BeMark", QByteArray::fromHex("feff0078002c8077000d000a"),
                               texts({u"x", u"職", u""}),
                               QByteArray("x,") + QByteArray::fromHex("9045") + "\r\n"},
                      OpenCase{"QuotedFields", "\"a\"\"b\",\"c,d\",\"e\r\nf\"\r\n",
                               texts({u"a\"b", u"c,d", u"e\r\nf"}),
                               "\"a\"\"b\",\"c,d\",\"e\r\nf\"\r\n"},
                      OpenCase{"LooksLikeNumbersAndFormulas", "001,=1+1, 2 \r\n",
                               texts({u"001", u"=1+1", u" 2 "}), "001,=1+1, 2 \r\n"}),
    CaseName());

// Opening a file again reads it as it now stands and keeps it open once: the record table is
// opened again after every undo, and each copy used to stay in memory. A reference still held
// to the older copy keeps answering.
TEST(EngineCsvOpen, OpeningAFileAgainReplacesItsOpenCopy)
{
    TempDir dir;
    const QString path = writeFile(dir, QStringLiteral("set.csv"), "a\r\n");
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    // A workbook without a file, which must survive the reopening below; it is one of the two
    // counted afterwards.
    const auto other = app->workbooks().add();
    const auto first = app->workbooks().open(path);
    first->worksheets(1)->range(QStringLiteral("A1")).setValue(QStringLiteral("unsaved"));
    // The disk now says "b" while the open copy says "unsaved", so the value read next tells which
    // of the two the second open used.
    writeAll(path, "b\r\n");
    const auto again = app->workbooks().open(path);
    EXPECT_EQ(app->workbooks().count(), 2);
    EXPECT_EQ(again->worksheets(1)->range(QStringLiteral("A1")).value(), QStringLiteral("b"));
    // The fresh copy is also the one the application now answers with, not just the one open
    // returned.
    EXPECT_EQ(app->worksheets(1), again->worksheets(1));
    EXPECT_EQ(first->worksheets(1)->range(QStringLiteral("A1")).value(), QStringLiteral("unsaved"));
    // a copy saved to the file is the file's copy too
    again->worksheets(1)->saveAs(dir.file(QStringLiteral("other.csv")), xl::xlCSV);
    app->workbooks().open(path);
    app->workbooks().open(dir.file(QStringLiteral("other.csv")));
    // Three remain: the workbook from add and one each for set.csv and other.csv. Opening
    // other.csv did not put a second copy beside the one saved under that name.
    EXPECT_EQ(app->workbooks().count(), 3);
}

TEST(EngineCsvOpen, NamesTheSheetAfterTheFile)
{
    TempDir dir;
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    // Sheet names hold at most 31 characters, so a name of 40 is cut to its first 31. The second
    // file shows that brackets, not allowed in sheet names, turn into underscores, and that only
    // the last extension is removed: "a[1].b.csv" gives "a_1_.b".
    const QString longName = QString(40, u'n') + QStringLiteral(".csv");
    EXPECT_EQ(app->workbooks().open(writeFile(dir, longName, "x\r\n"))->worksheets(1)->name(),
              QString(31, u'n'));
    EXPECT_EQ(app->workbooks()
                  .open(writeFile(dir, QStringLiteral("a[1].b.csv"), "x\r\n"))
                  ->worksheets(1)
                  ->name(),
              QStringLiteral("a_1_.b"));
}

TEST(EngineCsvOpen, AFileThatCannotBeReadIsAnErrorNamingIt)
{
    TempDir dir;
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    const QString missing = dir.file(QStringLiteral("missing.csv"));
    EXPECT_TRUE(errorOf([&] { app->workbooks().open(missing); }).contains(missing));
    // A directory exists but cannot be read as a file, so a mere check for existence would let it
    // through.
    EXPECT_TRUE(errorOf([&] { app->workbooks().open(dir.path()); }).contains(dir.path()));
    // A failed open must not leave an empty workbook in the list.
    EXPECT_EQ(app->workbooks().count(), 0);
}

TEST(EngineCsvSave, OtherFormatsAreErrors)
{
    TempDir dir;
    auto sheet = newSheet();
    for (int format : {0, 43, 56, 52, -1})
        EXPECT_THROW(sheet->saveAs(dir.file(QStringLiteral("x")), format), xl::Error) << format;
    // The refusal has to come before anything is created on disk. Hidden files are listed too, so
    // a leftover temporary file would also be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
