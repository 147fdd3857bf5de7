/*
 * Checks what read() makes of workbooks it should accept: values, cell positions, merges, number
 * formats, dates and the way parts are found. A test typically adjusts a default BookParts, lets
 * readBook() write and read it, and compares the sheet with short lines of text from facts() and
 * areas(). Because whole lists are compared, they also prove what must be absent, such as cells
 * without a value or phonetic guides.
 */
#include "BookParts.h"
#include "TestSupport.h"
#include "workbook/WorkbookReader.h"

#include <gtest/gtest.h>

namespace vitaro::workbook {
namespace {

using namespace Qt::StringLiterals;
using test::BookParts;

// The directory lasts only for this call, so the Workbook has to hold everything the test looks at
// by the time it is returned.
Workbook readBook(const BookParts& parts)
{
    vitaro::test::TempDir dir;
    const QString path = dir.file(u"book.xlsx"_s);
    parts.write(path);
    return read(path);
}

// The cells of a sheet, one line each: "B1 text 職務経歴書", "C2 number 2".
QStringList facts(const Worksheet& sheet)
{
    // Indexed by the value of ValueKind, so the order must follow its enumerators, and a new kind
    // needs an entry here.
    static const char* const kinds[] = {"text", "number", "boolean", "error"};
    QStringList out;
    // Cells are listed in the order the sheet holds them, so a comparison also checks the sorting.
    for (const Cell& c : sheet.cells) {
        out << cellName(c.row, c.column) + u' ' + QLatin1StringView(kinds[int(c.kind)]) + u' ' +
                   c.text;
    }
    return out;
}

QStringList areas(const Worksheet& sheet)
{
    QStringList out;
    // An area of one cell shows its name twice, as in "E5:E5".
    for (const Area& a : sheet.merges)
        out << cellName(a.firstRow, a.firstColumn) + u':' + cellName(a.lastRow, a.lastColumn);
    return out;
}

// The count of 99 is wrong for these seven strings, so it must not be relied on. Runs of rich text
// are joined and <rPh> readings dropped, even between two runs. _x000D_ stands for a carriage
// return and _x4e00_ for 一. _x005F_ is an escaped underscore, so the text _x000D_ after it stays
// literal, and _x00_ has too few digits to be an escape.
constexpr char kSharedStrings[] =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"99\">"
    "<si><t>山田 太郎</t></si>"
    "<si><r><rPr><b/></rPr><t>職務</t></r><r><t xml:space=\"preserve\">経歴書 </t></r></si>"
    "<si><t>東京都</t><rPh sb=\"0\" eb=\"3\"><t>とうきょうと</t></rPh>"
    "<phoneticPr fontId=\"1\"/></si>"
    "<si><r><t>新宿</t></r><rPh sb=\"0\" eb=\"2\"><t>しんじゅく</t></rPh><r><t>駅</t></r></si>"
    "<si><t>一行目_x000D_二行目</t></si>"
    "<si><t>_x005F_x000D_ と _x4e00_ と _x00_</t></si>"
    "<si><t/></si>"
    "</sst>";

TEST(WorkbookRead, ValuesOfEveryKind)
{
    BookParts parts;
    parts.set(u"xl/sharedStrings.xml"_s, kSharedStrings);
    // Four of these cells must not appear in the result: G1 refers to the empty shared string, D2
    // has a formula without a stored value, J2 has just a style, and K2 holds an empty text.
    // Formulas are not calculated; the value stored beside them is taken.
    parts.sheet("<row r=\"1\">"
                "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
                "<c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v>5</v></c>"
                "<c r=\"G1\" t=\"s\"><v>6</v></c></row>"
                "<row r=\"2\">"
                "<c r=\"A2\" t=\"inlineStr\"><is><r><t>インライン</t></r>"
                "<rPh sb=\"0\" eb=\"5\"><t>いんらいん</t></rPh><r><t>_x0009_文字</t></r></is></c>"
                "<c r=\"B2\" t=\"str\"><f>A1&amp;\"様\"</f><v>山田 太郎様</v></c>"
                "<c r=\"C2\"><f>1+1</f><v>2</v></c>"
                "<c r=\"D2\"><f>NOW()</f></c>"
                "<c r=\"E2\" t=\"b\"><v>1</v></c><c r=\"F2\" t=\"b\"><v>0</v></c>"
                "<c r=\"G2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                "<c r=\"H2\" t=\"n\"><v>0.5</v></c><c r=\"I2\"><v>-1.25E+3</v></c>"
                "<c r=\"J2\" s=\"0\"/><c r=\"K2\" t=\"str\"><f>\"\"</f><v></v></c></row>");
    const Workbook book = readBook(parts);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Worksheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, u"Sheet1"_s);
    EXPECT_FALSE(book.date1904);
    const QStringList expected{
        u"A1 text 山田 太郎"_s,
        u"B1 text 職務経歴書 "_s,
        u"C1 text 東京都"_s, // not 「東京都とうきょうと」
        u"D1 text 新宿駅"_s,
        u"E1 text 一行目\r二行目"_s,
        u"F1 text _x000D_ と 一 と _x00_"_s,
        u"A2 text インライン\t文字"_s,
        u"B2 text 山田 太郎様"_s,
        u"C2 number 2"_s,
        u"E2 boolean TRUE"_s,
        u"F2 boolean FALSE"_s,
        u"G2 error #DIV/0!"_s,
        u"H2 number 0.5"_s,
        u"I2 number -1.25E+3"_s,
    };
    EXPECT_EQ(facts(sheet), expected);
    EXPECT_EQ(sheet.find(2, 2)->number, 2);
    // A boolean also carries a number, 1 or 0, beside its text.
    EXPECT_EQ(sheet.find(2, 4)->number, 1);
    EXPECT_EQ(sheet.find(2, 5)->number, 0);
    // The text keeps the notation of the file, -1.25E+3, while the number holds the value.
    EXPECT_EQ(sheet.find(2, 8)->number, -1250);
    // The package names a styles part but has none, and the cells then fall back to General.
    for (const Cell& c : sheet.cells) {
        EXPECT_EQ(c.numberFormat, u"General"_s);
        EXPECT_FALSE(c.isDate);
    }
}

TEST(WorkbookRead, CellsWithoutReferencesFollowTheOneBefore)
{
    BookParts parts;
    // A cell without a reference takes the next column: after E1 comes F1. A row without a number
    // follows the row before it, so the second is 2. The last row comes after 5, B6 agrees with
    // that, and the unnamed cell behind it becomes C6.
    parts.sheet("<row><c><v>1</v></c><c><v>2</v></c><c r=\"E1\"><v>3</v></c><c><v>4</v></c></row>"
                "<row><c><v>5</v></c></row>"
                "<row r=\"5\"><c><v>6</v></c></row>"
                "<row><c r=\"B6\"><v>7</v></c><c><v>8</v></c></row>");
    const QStringList expected{u"A1 number 1"_s, u"B1 number 2"_s, u"E1 number 3"_s,
                               u"F1 number 4"_s, u"A2 number 5"_s, u"A5 number 6"_s,
                               u"B6 number 7"_s, u"C6 number 8"_s};
    EXPECT_EQ(facts(readBook(parts).sheets.at(0)), expected);
}

TEST(WorkbookRead, CellsOutOfOrderAreSortedAndTheLaterOfTwoWins)
{
    BookParts parts;
    // Six cells give four: C1 changes from 3 to 5, and B3 from 1 to 6, although its second value
    // comes in a separate row element with the same number. AA1 sorts after C1 because columns are
    // compared by number, not by letters.
    parts.sheet("<row r=\"3\"><c r=\"B3\"><v>1</v></c><c r=\"A3\"><v>2</v></c></row>"
                "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"AA1\"><v>4</v></c>"
                "<c r=\"C1\"><v>5</v></c></row>"
                "<row r=\"3\"><c r=\"B3\"><v>6</v></c></row>");
    const Worksheet sheet = readBook(parts).sheets.at(0);
    const QStringList expected{u"C1 number 5"_s, u"AA1 number 4"_s, u"A3 number 2"_s,
                               u"B3 number 6"_s};
    EXPECT_EQ(facts(sheet), expected);
    EXPECT_EQ(sheet.find(3, 1)->number, 6);
}

TEST(WorkbookRead, MergedAreas)
{
    BookParts parts;
    // "E5" is an area of one cell. "D9:b7" has its corners swapped and a lower-case letter, and
    // must come out as B7:D9.
    parts.sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
                "<mergeCells count=\"3\"><mergeCell ref=\"A1:C2\"/><mergeCell ref=\"E5\"/>"
                "<mergeCell ref=\"D9:b7\"/></mergeCells>");
    const Worksheet sheet = readBook(parts).sheets.at(0);
    EXPECT_EQ(areas(sheet), (QStringList{u"A1:C2"_s, u"E5:E5"_s, u"B7:D9"_s}));
    // C2 is the last corner of the first area and belongs to it; A3 lies just below.
    EXPECT_TRUE(sheet.merges[0].contains(2, 2));
    EXPECT_FALSE(sheet.merges[0].contains(3, 0));
}

// A cell's s attribute is an index into cellXfs, not a format id: 1 leads to the built-in id 14, 2
// to 4 lead to the custom ids 164 to 166, and 5 leads to the built-in id 57.
constexpr char kStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"3\">"
    "<numFmt numFmtId=\"164\" formatCode=\"[$-411]ggge&quot;年&quot;m&quot;月&quot;\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/></numFmts>"
    "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"57\"/>"
    "</cellXfs></styleSheet>";

// E1 names style 99 where only 0 to 5 exist. G1 to I1 hold dates as ISO text, I1 one that is
// earlier than both systems reach. J1 is a zero with a date format.
constexpr char kDatedRow[] =
    "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43556</v></c><c r=\"B1\" s=\"2\"><v>43556</v></c>"
    "<c r=\"C1\" s=\"3\"><v>43556</v></c><c r=\"D1\" s=\"4\"><v>1.25</v></c>"
    "<c r=\"E1\" s=\"99\"><v>43556</v></c><c r=\"F1\" s=\"5\"><v>43556</v></c>"
    "<c r=\"G1\" t=\"d\"><v>2019-04-01T12:00:00</v></c><c r=\"H1\" t=\"d\"><v>2019-04-01</v></c>"
    "<c r=\"I1\" t=\"d\"><v>1899-01-01</v></c><c r=\"J1\" s=\"1\"><v>0</v></c></row>";

struct DateSystem {
    const char* workbookPr;
    bool date1904;
};

TEST(WorkbookRead, DatesByStyleAndDateSystem)
{
    // The attribute may be missing, and its true value may be written as 1 or as true. Under the
    // 1904 system the stored 43556 falls 1462 days later, on 2 April 2023 instead of 1 April 2019.
    const DateSystem systems[] = {
        {"", false},
        {"<workbookPr date1904=\"0\"/>", false},
        {"<workbookPr date1904=\"1\"/>", true},
        {"<workbookPr defaultThemeVersion=\"1\" date1904=\"true\"/>", true}};
    for (const DateSystem& system : systems) {
        SCOPED_TRACE(system.workbookPr);
        BookParts parts;
        parts.set(u"xl/styles.xml"_s, kStyles);
        parts.set(u"xl/workbook.xml"_s,
                  test::workbookXml("<sheet name=\"日付\" sheetId=\"1\" r:id=\"rId1\"/>",
                                    system.workbookPr));
        parts.sheet(kDatedRow);
        const Workbook book = readBook(parts);
        EXPECT_EQ(book.date1904, system.date1904);
        const Worksheet& s = book.sheets.at(0);
        struct Expected {
            int column;
            QString format;
            bool isDate;
        };
        // Columns 6 and 7 are dates despite their General format, because the cell's type says so
        // and not its style.
        const Expected expected[] = {
            {0, u"yyyy/m/d"_s, true},      {1, u"[$-411]ggge\"年\"m\"月\""_s, true},
            {2, u"0.00"_s, false},         {3, u"[h]:mm"_s, false},
            {4, u"General"_s, false}, // a style the workbook does not define
            {5, u"[$-411]ge.m.d"_s, true}, {6, u"General"_s, true},
            {7, u"General"_s, true},
        };
        for (const Expected& e : expected) {
            const Cell* c = s.find(1, e.column);
            ASSERT_NE(c, nullptr) << e.column;
            EXPECT_EQ(c->kind, ValueKind::Number) << e.column;
            EXPECT_EQ(c->numberFormat, e.format) << e.column;
            EXPECT_EQ(c->isDate, e.isDate) << e.column;
        }
        // A stored serial stays as stored; its day depends on the system.
        EXPECT_EQ(serialDate(s.find(1, 0)->number, book.date1904),
                  system.date1904 ? QDate(2023, 4, 2) : QDate(2019, 4, 1));
        // A date written as text is counted in the workbook's own system.
        const double april2019 = system.date1904 ? 42094 : 43556;
        // Noon is half a day, so G1 reads as 43556.5, or as 42094.5 in the 1904 system.
        EXPECT_EQ(s.find(1, 6)->number, april2019 + 0.5);
        EXPECT_EQ(s.find(1, 7)->number, april2019);
        EXPECT_EQ(serialDate(s.find(1, 7)->number, book.date1904), QDate(2019, 4, 1));
        // A day the system cannot count stays text.
        EXPECT_EQ(s.find(1, 8)->kind, ValueKind::Text);
        EXPECT_EQ(s.find(1, 8)->text, u"1899-01-01"_s);
        // Zero is the first day of the 1904 system but no day at all in the 1900 system, which
        // starts at 1.
        EXPECT_EQ(serialDate(s.find(1, 9)->number, book.date1904),
                  system.date1904 ? QDate(1904, 1, 1) : QDate());
    }
}

// Strict namespaces, prefixed elements, a workbook part under another name, absolute and
// dotted targets, and tabs listed in another order than their parts.
TEST(WorkbookRead, PrefixedStrictWorkbookInTabOrder)
{
    // The slash at the end lets rel() append the kind directly.
    const QByteArray strict = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
    const QByteArray ns = "xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" "
                          "xmlns:rel=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"";
    const auto rel = [&](const char* id, const char* kind, const char* target) {
        return "<Relationship Id=\"" + QByteArray(id) + "\" Type=\"" + strict + kind +
               "\" Target=\"" + target + "\"/>";
    };
    // Both sheets get the merged area A1:B1, so the prefix is tried on elements after the rows as
    // well.
    const auto sheetPart = [&](const char* cells) {
        return "<x:worksheet " + ns + "><x:sheetData>" + cells +
               "</x:sheetData><x:mergeCells><x:mergeCell ref=\"A1:B1\"/></x:mergeCells>"
               "</x:worksheet>";
    };
    BookParts parts;
    // The default parts have to go: a workbook left under its usual name could be found without
    // following the relationships.
    parts.remove(u"xl/workbook.xml"_s).remove(u"xl/_rels/workbook.xml.rels"_s);
    parts.remove(u"xl/worksheets/sheet1.xml"_s);
    // The first relationship has another type and a target that is not in the package, so the
    // workbook must be picked by type and not by position.
    parts.set(u"_rels/.rels"_s,
              test::relationshipsXml(rel("r1", "extendedProperties", "docProps/app.xml") +
                                     rel("r2", "officeDocument", "/book/main.xml")));
    // The tabs are listed as b, c, a, and the sheets must come out in that order, whatever their
    // sheetId says. The chart sheet c is left out, so two remain.
    parts.set(u"book/main.xml"_s, "<x:workbook " + ns +
                                      "><x:workbookPr date1904=\"1\"/><x:sheets>"
                                      "<x:sheet name=\"二枚目\" sheetId=\"2\" rel:id=\"b\"/>"
                                      "<x:sheet name=\"グラフ\" sheetId=\"3\" rel:id=\"c\"/>"
                                      "<x:sheet name=\"一枚目\" sheetId=\"1\" rel:id=\"a\"/>"
                                      "</x:sheets></x:workbook>");
    // Relative targets start from book/, the folder of the workbook part.
    // "./sheets/../sheets/two%20b.xml" becomes "book/sheets/two b.xml" once the dots are resolved
    // and %20 is decoded. The target of c does not exist, which must not matter because a chart
    // sheet holds no cells.
    parts.set(u"book/_rels/main.xml.rels"_s,
              test::relationshipsXml(rel("a", "worksheet", "/book/sheets/one.xml") +
                                     rel("b", "worksheet", "./sheets/../sheets/two%20b.xml") +
                                     rel("c", "chartsheet", "charts/missing.xml") +
                                     rel("s", "sharedStrings", "strings.xml") +
                                     rel("t", "styles", "/book/looks.xml")));
    parts.set(u"book/strings.xml"_s,
              "<x:sst " + ns +
                  "><x:si><x:r><x:t>経歴</x:t></x:r><x:rPh><x:t>けいれき</x:t>"
                  "</x:rPh></x:si></x:sst>");
    // Style 1 leads to the built-in id 31, a date format, which is why the zero in B2 is flagged
    // as a date below.
    parts.set(u"book/looks.xml"_s, "<x:styleSheet " + ns +
                                       "><x:cellXfs><x:xf numFmtId=\"0\"/>"
                                       "<x:xf numFmtId=\"31\"/></x:cellXfs></x:styleSheet>");
    parts.set(u"book/sheets/one.xml"_s,
              sheetPart("<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>"));
    parts.set(u"book/sheets/two b.xml"_s,
              sheetPart("<x:row r=\"2\"><x:c r=\"B2\" s=\"1\"><x:v>0</x:v></x:c></x:row>"));
    const Workbook book = readBook(parts);
    EXPECT_TRUE(book.date1904);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, u"二枚目"_s);
    EXPECT_EQ(facts(book.sheets[0]), QStringList{u"B2 number 0"_s});
    EXPECT_TRUE(book.sheets[0].cells.at(0).isDate);
    EXPECT_EQ(book.sheets[1].name, u"一枚目"_s);
    EXPECT_EQ(facts(book.sheets[1]), QStringList{u"A1 text 経歴"_s});
    EXPECT_EQ(areas(book.sheets[1]), QStringList{u"A1:B1"_s});
}

// Parts that hold no cell values are never opened: each of these would be refused if it were.
TEST(WorkbookRead, PartsWithoutCellValuesAreNeverOpened)
{
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>";
    BookParts parts;
    // Replaces the default relationships. The external link is listed here, so it is a part the
    // reader learns of and still has to leave alone.
    parts.set(u"xl/_rels/workbook.xml.rels"_s,
              test::relationshipsXml(
                  "<Relationship Id=\"rId1\" Type=\"" + test::relationshipType("worksheet") +
                  "\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId9\" Type=\"" +
                  test::relationshipType("externalLink") +
                  "\" Target=\"externalLinks/externalLink1.xml\"/>"));
    parts.set(u"xl/externalLinks/externalLink1.xml"_s, dtd);
    // Nothing refers to the drawing or the macro part; they are merely entries in the archive.
    parts.set(u"xl/drawings/drawing1.xml"_s, "<not closed");
    parts.set(u"xl/vbaProject.bin"_s, QByteArray(64, '\x01'));
    parts.sheet("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
    // The headers can only be altered in the finished archive, so this test writes the file itself
    // instead of using readBook().
    QByteArray zip = parts.zip();
    test::patchEntry(zip, "xl/vbaProject.bin", 8, 10, 12);      // bzip2
    test::patchEntry(zip, "xl/drawings/drawing1.xml", 6, 8, 1); // encrypted
    vitaro::test::TempDir dir;
    vitaro::test::writeAll(dir.file(u"macro.xlsm"_s), zip);
    const Workbook book = read(dir.file(u"macro.xlsm"_s));
    EXPECT_EQ(facts(book.sheets.at(0)), QStringList{u"A1 number 7"_s});
}

TEST(WorkbookRead, WorkbookPartFoundByItsUsualNameWithoutPackageRelationships)
{
    BookParts parts;
    // Without this part nothing names the main part, and xl/workbook.xml has to be tried by its
    // name. The workbook's own relationships are still there and lead to the sheet.
    parts.remove(u"_rels/.rels"_s);
    parts.sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>");
    EXPECT_EQ(facts(readBook(parts).sheets.at(0)), QStringList{u"A1 text x"_s});
}

} // namespace
} // namespace vitaro::workbook
