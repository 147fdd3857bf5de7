/*
 * Saves sheets as xlsx and reads them back through xlsxFacts, which gives the file's content as
 * JSON, so that the file is checked and not just the engine's memory. The tests cover cell
 * contents, formatting, page setup, several sheets, limits that cut the file while the sheet keeps
 * everything, and saves interleaved with document packing. A last group works on bytes and paths
 * without a sheet, adding a character set to the fonts of one face.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"
#include "automation/FontCharsets.h"
#include "formats/Document.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using vitaro::test::errorOf;
using vitaro::test::newSheet;
using vitaro::test::readAll;
using vitaro::test::CaseName;
using vitaro::test::TempDir;
using vitaro::test::text;
using vitaro::test::writeAll;
using vitaro::test::xlsxFacts;

// Draws the outer edges of a range only: 8 is the top, 9 the bottom, 7 the left and 10 the right.
// Colour index 0 comes out in the file as "auto".
void thickFrame(xl::Worksheet& sheet, const QString& range)
{
    for (int edge : {8, 9, 7, 10}) {
        xl::Border b = sheet.range(range).borders(edge);
        b.setLineStyle(1);
        b.setWeight(4);
        b.setColorIndex(0);
    }
}

// A cell or side that is not in the facts gives an empty object, as Qt's JSON lookups yield
// undefined instead of failing. An empty result therefore means no border was reported.
QJsonObject edge(const QJsonObject& facts, const char* cell, const char* side)
{
    return facts[u"borders"][QString::fromLatin1(cell)][QString::fromLatin1(side)].toObject();
}

QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const auto& v : array.toArray())
        out << v.toString();
    return out;
}

// A sheet drawn the way a skill sheet is drawn, and what a reader finds in its file.
TEST(EngineXlsx, FileHoldsEverythingTheSheetWasGiven)
{
    auto sheet = newSheet();
    sheet->setName(text(u"山田 太郎"));
    sheet->columns(QStringLiteral("A:EZ")).setColumnWidth(2);
    // Column FA is left out between the two calls so the check can tell that widths do not run on
    // past EZ.
    sheet->columns(QStringLiteral("FB")).setColumnWidth(0); // hidden
    sheet->range(QStringLiteral("L1")).setValue(text(u"職務経歴書"));
    sheet->range(QStringLiteral("L1")).font().setSize(20);
    // setValue keeps a leading equals sign as text; a formula goes in through setFormula. The
    // checks below expect type "s" here and "f" for Z3.
    sheet->range(QStringLiteral("A2")).setValue(QStringLiteral("=1+1"));
    sheet->range(QStringLiteral("Z3:AA3")).setMergeCells(true);
    thickFrame(*sheet, QStringLiteral("B3:F3"));
    const QString age = text(u"=DATEDIF(\"1976-06-19\",TODAY(),\"Y\")&\"才\"");
    sheet->range(QStringLiteral("Z3")).setFormula(age, text(u"47才"));
    sheet->range(QStringLiteral("AA3")).setValue(text(u"才")); // covered by the merge
    // The same line seen from both sides: the bottom edge of row 4 and the top edge of row 5.
    // Weight is set after the colour here but before it in thickFrame, and both orders must give a
    // thick automatic line.
    for (const QString& rule : {QStringLiteral("B4:AE4"), QStringLiteral("B5:AE5")}) {
        xl::Border b = sheet->range(rule).borders(rule.endsWith(u'4') ? 9 : 8);
        b.setLineStyle(1);
        b.setColorIndex(0);
        b.setWeight(4);
    }
    sheet->range(QStringLiteral("B42:AE42")).interior().setPattern(18);
    // 12 stands for the inner horizontal edges: row 11 gets a line below it, while row 12, the
    // last of the range, does not.
    sheet->range(QStringLiteral("B10:AE12")).borders(12).setWeight(4);
    // Written to B21 before the merge below covers it, and expected at B20 in the file: merging
    // brings the text to the area's first cell. AA3 is the opposite order, text put into an area
    // already merged, and that text stays out of the file.
    sheet->range(QStringLiteral("B21")).setValue(QStringLiteral("a\r\nb\r\n"));
    sheet->range(QStringLiteral("B20:AE23")).setMergeCells(true);
    sheet->range(QStringLiteral("B20:AE23")).setWrapText(true);
    // A colour alone is enough to create a line, which the file shows as thin.
    sheet->range(QStringLiteral("C30")).borders(10).setColorIndex(3);
    // Added with the later row first, to see the breaks come out in row order.
    sheet->hPageBreaks().add(sheet->range(QStringLiteral("B82")));
    sheet->hPageBreaks().add(sheet->range(QStringLiteral("B41")));

    TempDir dir;
    const QString path = dir.file(QStringLiteral("sheet.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    const QJsonObject facts = xlsxFacts(path);

    EXPECT_EQ(strings(facts[u"sheets"]), QStringList{text(u"山田 太郎")});
    const QJsonObject cells = facts[u"cells"].toObject();
    EXPECT_EQ(cells[u"L1"][u"value"].toString(), text(u"職務経歴書"));
    EXPECT_EQ(cells[u"A2"][u"type"].toString(), QStringLiteral("s"));
    EXPECT_EQ(cells[u"A2"][u"value"].toString(), QStringLiteral("=1+1"));
    EXPECT_EQ(cells[u"Z3"][u"type"].toString(), QStringLiteral("f"));
    EXPECT_EQ(cells[u"Z3"][u"value"].toString(), age);
    EXPECT_EQ(cells[u"Z3"][u"cached"].toString(), text(u"47才"));
    EXPECT_FALSE(cells.contains(u"AA3")); // a merged area shows its first cell only
    EXPECT_EQ(cells[u"B20"][u"value"].toString(), QStringLiteral("a\r\nb\r\n"));
    // These are L1, A2, Z3 and B20. Cells that only have a format are not counted.
    EXPECT_EQ(cells.size(), 4);

    EXPECT_EQ(facts[u"fonts"][u"L1"].toDouble(), 20.0);
    EXPECT_EQ(facts[u"widths"][u"A"][u"chars"].toDouble(), 2.0);
    EXPECT_EQ(facts[u"widths"][u"EZ"][u"chars"].toDouble(), 2.0);
    EXPECT_FALSE(facts[u"widths"].toObject().contains(u"FA"));
    EXPECT_TRUE(facts[u"widths"][u"FB"][u"hidden"].toBool());

    const QJsonObject thick{{QStringLiteral("style"), QStringLiteral("thick")},
                            {QStringLiteral("color"), QStringLiteral("auto")}};
    EXPECT_EQ(edge(facts, "B3", "top"), thick);
    EXPECT_EQ(edge(facts, "B3", "left"), thick);
    EXPECT_EQ(edge(facts, "B3", "bottom"), thick);
    EXPECT_EQ(edge(facts, "F3", "right"), thick);
    EXPECT_TRUE(edge(facts, "C3", "right").isEmpty());
    EXPECT_EQ(edge(facts, "AE4", "bottom"), thick);
    EXPECT_EQ(edge(facts, "B5", "top"), thick);
    EXPECT_EQ(edge(facts, "AE11", "bottom"), thick);
    EXPECT_TRUE(edge(facts, "AE12", "bottom").isEmpty());
    EXPECT_EQ(edge(facts, "C30", "right")[u"color"].toString(), QStringLiteral("FF0000"));
    EXPECT_EQ(edge(facts, "C30", "right")[u"style"].toString(), QStringLiteral("thin"));

    EXPECT_EQ(facts[u"fills"][u"B42"].toString(), QStringLiteral("gray0625"));
    EXPECT_EQ(facts[u"fills"][u"AE42"].toString(), QStringLiteral("gray0625"));
    // B to AE is columns 2 to 31, hence 30 cells.
    EXPECT_EQ(facts[u"fills"].toObject().size(), 30);
    EXPECT_EQ(strings(facts[u"merged"]),
              (QStringList{QStringLiteral("B20:AE23"), QStringLiteral("Z3:AA3")}));
    EXPECT_TRUE(strings(facts[u"wrap"]).contains(QStringLiteral("B20")));
    EXPECT_EQ(facts[u"breaks"].toArray(), (QJsonArray{41, 82}));

    // the sheet itself keeps the covered cell's text
    EXPECT_EQ(sheet->range(QStringLiteral("AA3")).value(), text(u"才"));
}

TEST(EngineXlsx, TextsComeBackExactlyEvenWithControlCharacters)
{
    // The first text is split so that the "b" is not read as a further hex digit of \x01. The
    // others hold what a round trip could alter: line ends, text that looks like an escape, a
    // non-character, outer spaces and a surrogate pair.
    const QStringList texts{QStringLiteral("a\x01"
                                           "b\x1f"),
                            QStringLiteral("tab\tlf\ncr\r"),
                            QStringLiteral("_x0041_ _x005F_"),
                            QString(QChar(0xFFFE)),
                            QStringLiteral("  padded  "),
                            text(u"①～한😀")};
    auto sheet = newSheet();
    for (int i = 0; i < texts.size(); ++i)
        sheet->range(QStringLiteral("A%1").arg(i + 1)).setValue(texts[i]);
    TempDir dir;
    const QString path = dir.file(QStringLiteral("texts.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    const QJsonObject cells = xlsxFacts(path)[u"cells"].toObject();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(cells[QStringLiteral("A%1").arg(i + 1)][u"value"].toString(), texts[i]) << i;
}

TEST(EngineXlsx, ALongTextIsCutInTheFileOnly)
{
    auto sheet = newSheet();
    const QString longText(40000, QChar(0x3042));
    sheet->range(QStringLiteral("B2")).setValue(longText);
    TempDir dir;
    const QString path = dir.file(QStringLiteral("long.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    // 32767 is the most characters an Excel cell holds; the sheet itself keeps all 40000.
    EXPECT_EQ(xlsxFacts(path)[u"cells"][u"B2"][u"value"].toString(), longText.left(32767));
    EXPECT_EQ(sheet->range(QStringLiteral("B2")).value(), longText);
}

TEST(EngineXlsx, TheFirst1023PageBreaksReachTheFile)
{
    auto sheet = newSheet();
    // Breaks go in at rows 10, 20 and so on to 11000. With the first 1023 kept, the last one in
    // the file is at 1023 * 10 = 10230.
    for (int i = 1; i <= 1100; ++i)
        sheet->hPageBreaks().add(sheet->range(QStringLiteral("A%1").arg(i * 10)));
    TempDir dir;
    const QString path = dir.file(QStringLiteral("breaks.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    const QJsonArray breaks = xlsxFacts(path)[u"breaks"].toArray();
    ASSERT_EQ(breaks.size(), 1023);
    EXPECT_EQ(breaks.first().toInt(), 10);
    EXPECT_EQ(breaks.last().toInt(), 10230);
    EXPECT_EQ(sheet->pageBreaks().size(), 1100u);
}

TEST(EngineXlsx, PageSetupReachesTheFile)
{
    auto sheet = newSheet();
    // This object stays tied to the sheet: changes made through it after the first save show up in
    // the later ones.
    xl::PageSetup setup = sheet->pageSetup();
    setup.setPaperSize(9);
    setup.setOrientation(2);
    // Zoom 0 turns on fitting to pages. One page wide and 0 tall lets the height take as many
    // pages as it needs.
    setup.setZoom(0);
    setup.setFitToPagesWide(1);
    setup.setFitToPagesTall(0);
    setup.setPrintArea(QStringLiteral("$A$1:$AE$120"));
    setup.setCenterHorizontally(true);
    // Refused values must not disturb the earlier ones: the file still has landscape and the full
    // print area afterwards.
    EXPECT_THROW(setup.setZoom(5), xl::Error);
    EXPECT_THROW(setup.setOrientation(3), xl::Error);
    EXPECT_THROW(setup.setPrintArea(QStringLiteral("A1:")), xl::Error);
    TempDir dir;
    const QString path = dir.file(QStringLiteral("print.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    const QJsonObject print = xlsxFacts(path)[u"print"].toObject();
    EXPECT_EQ(print[u"paperSize"].toInt(), 9);
    EXPECT_EQ(print[u"orientation"].toString(), QStringLiteral("landscape"));
    EXPECT_TRUE(print[u"fitToPage"].toBool());
    EXPECT_EQ(print[u"fitToWidth"].toInt(), 1);
    EXPECT_EQ(print[u"fitToHeight"].toInt(), 0);
    EXPECT_EQ(print[u"printArea"].toString(), QStringLiteral("A1:AE120"));
    EXPECT_TRUE(print[u"centered"].toBool());

    // A real zoom switches fitting off again, although the wide and tall settings are not touched.
    setup.setZoom(75);
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    const QJsonObject scaled = xlsxFacts(path)[u"print"].toObject();
    EXPECT_EQ(scaled[u"scale"].toInt(), 75);
    EXPECT_FALSE(scaled[u"fitToPage"].toBool());
    setup.setCenterHorizontally(false);
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    EXPECT_FALSE(xlsxFacts(path)[u"print"][u"centered"].toBool());
    EXPECT_TRUE(xlsxFacts(path)[u"print"][u"footer"].isNull());

    setup.setCenterFooter(QStringLiteral("&P / &N"));
    // A refused footer must leave the earlier text in place for the next save.
    EXPECT_THROW(setup.setCenterFooter(QString(254, u'x')), xl::Error);
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    EXPECT_EQ(xlsxFacts(path)[u"print"][u"footer"].toString(), QStringLiteral("&P / &N"));
}

TEST(EngineXlsx, WritesEverySheetOfTheWorkbookInOrder)
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    app->setSheetsInNewWorkbook(2);
    auto book = app->workbooks().add();
    book->worksheets(2)->setName(QStringLiteral("Second"));
    book->worksheets(2)->range(QStringLiteral("C4")).setValue(QStringLiteral("two"));
    book->worksheets(1)->range(QStringLiteral("C3:D4")).setMergeCells(true); // nothing else
    TempDir dir;
    const QString path = dir.file(QStringLiteral("book")); // no extension
    // Saving through one sheet writes the whole workbook. The path has no extension, so .xlsx is
    // added and fullName reports the name really used.
    book->worksheets(1)->saveAs(path, xl::xlOpenXMLWorkbook);
    const QString saved = path + QStringLiteral(".xlsx");
    EXPECT_EQ(book->fullName(), saved);
    // With a name the facts describe that sheet; the call without one below reports on Sheet1.
    const QJsonObject facts = xlsxFacts(saved, QStringLiteral("Second"));
    EXPECT_EQ(strings(facts[u"sheets"]),
              (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Second")}));
    EXPECT_EQ(facts[u"cells"][u"C4"][u"value"].toString(), QStringLiteral("two"));
    const QJsonObject first = xlsxFacts(saved);
    EXPECT_TRUE(first[u"cells"].toObject().isEmpty());
    EXPECT_EQ(strings(first[u"merged"]), QStringList{QStringLiteral("C3:D4")});
}

TEST(EngineXlsx, AnExtensionOfItsOwnIsKept)
{
    auto sheet = newSheet();
    TempDir dir;
    sheet->saveAs(dir.file(QStringLiteral("out.data")), xl::xlOpenXMLWorkbook);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.data")});
}

TEST(EngineXlsx, ADeletedSheetCannotSaveAWorkbook)
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    app->setSheetsInNewWorkbook(2);
    auto gone = app->workbooks().add()->worksheets(1);
    gone->remove();
    TempDir dir;
    errorOf([&] { gone->saveAs(dir.file(QStringLiteral("x.xlsx")), xl::xlOpenXMLWorkbook); });
    // The refused save must leave no file in the folder, not even a partial or temporary one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// libxlsxwriter and the document files share the process's one minizip: workbook saves
// between document packs and unpacks must leave both writing whole archives.
TEST(EngineXlsx, SavesBetweenDocumentPacksInOneProcess)
{
    TempDir dir;
    const QString save = dir.file(QStringLiteral("save"));
    ASSERT_TRUE(QDir().mkpath(save));
    const QByteArray qualifications = QStringLiteral("基本情報技術者\r\n").toUtf8();
    writeAll(save + QStringLiteral("/資格.txt"), qualifications);
    writeAll(save + QStringLiteral("/count.ini"), "2\r\n");

    const QString before = dir.file(QStringLiteral("before.vtr"));
    vitaro::document::packTo(save, before);
    auto sheet = newSheet();
    sheet->range(QStringLiteral("A1")).setValue(QStringLiteral("both"));
    const QString first = dir.file(QStringLiteral("first.xlsx"));
    sheet->saveAs(first, xl::xlOpenXMLWorkbook);
    const QString after = dir.file(QStringLiteral("after.vtr"));
    vitaro::document::packTo(save, after);
    // Packing an unchanged folder twice must give identical bytes, so state left over from the
    // xlsx save in between would show as a difference.
    EXPECT_EQ(readAll(after), readAll(before));
    const QString opened = dir.file(QStringLiteral("opened"));
    const auto report = vitaro::document::unpack(after, opened);
    EXPECT_EQ(report.written,
              (QStringList{QStringLiteral("count.ini"), QStringLiteral("資格.txt")}));
    EXPECT_EQ(readAll(opened + QStringLiteral("/資格.txt")), qualifications);
    sheet->range(QStringLiteral("A2")).setValue(QStringLiteral("again"));
    const QString second = dir.file(QStringLiteral("second.xlsx"));
    sheet->saveAs(second, xl::xlOpenXMLWorkbook);

    EXPECT_EQ(xlsxFacts(first)[u"cells"][u"A1"][u"value"].toString(), QStringLiteral("both"));
    const QJsonObject facts = xlsxFacts(second);
    EXPECT_EQ(facts[u"cells"][u"A1"][u"value"].toString(), QStringLiteral("both"));
    EXPECT_EQ(facts[u"cells"][u"A2"][u"value"].toString(), QStringLiteral("again"));
}

} // namespace

namespace {

struct CharsetCase {
    const char* name;
    const char* styles;
    const char* expected;
};

// The fonts of the standard face gain the Japanese character set once; others stay.
TEST(FontCharsets, AreAddedToTheStandardFaceOnly)
{
    // The charset element goes straight after the family element of each matching font.
    // "AlreadySet" must come back unchanged, so applying the function to its own output adds
    // nothing.
    const CharsetCase cases[] = {
        {"Standard", "<font><name val=\"游ゴシック\"/><family val=\"2\"/></font>",
         "<font><name val=\"游ゴシック\"/><family val=\"2\"/><charset val=\"128\"/></font>"},
        {"Two", "<a><name val=\"游ゴシック\"/><family val=\"2\"/></a><name val=\"游ゴシック\"/><family val=\"2\"/>",
         "<a><name val=\"游ゴシック\"/><family val=\"2\"/><charset val=\"128\"/></a><name val=\"游ゴシック\"/><family val=\"2\"/><charset val=\"128\"/>"},
        {"AlreadySet", "<name val=\"游ゴシック\"/><family val=\"2\"/><charset val=\"128\"/>",
         "<name val=\"游ゴシック\"/><family val=\"2\"/><charset val=\"128\"/>"},
        {"OtherFace", "<name val=\"Calibri\"/><family val=\"2\"/>",
         "<name val=\"Calibri\"/><family val=\"2\"/>"},
    };
    for (const CharsetCase& c : cases)
        EXPECT_EQ(xl::detail::withFontCharsets(QByteArray(c.styles)), QByteArray(c.expected))
            << c.name;
}

TEST(FontCharsets, ACopyFromNoWorkbookFailsWithAReason)
{
    const QString dir = QDir::tempPath();
    // A failure is reported as text and not thrown, so a non-empty result is the sign of it. The
    // test depends on neither name existing in the temp folder beforehand.
    EXPECT_FALSE(xl::detail::copyWithFontCharsets(dir + QStringLiteral("/no-such-vitaro.xlsx"),
                                                  dir + QStringLiteral("/no-such-copy.xlsx"))
                     .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/no-such-copy.xlsx")));
}

} // namespace
