#include "render/PageRenderer.h"
#include "render/PdfFile.h"
#include "render/PdfTextMap.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace xl::render {
namespace {

SheetRef newSheet()
{
    AppRef app = CreateOleObject(QStringLiteral("Excel.Application"));
    BookRef book = app->workbooks().add();
    return book->worksheets(1);
}

QString lines(int count, const QString& prefix)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all << prefix + QString::number(i);
    return all.join(QStringLiteral("\r\n"));
}

// A wrapped merged area of many lines grows to hold them all, and pages cut it only between
// lines; each page holds at most a page's height and none is empty.
TEST(PagePlan, CutsATallMergedTextBetweenItsLines)
{
    SheetRef sheet = newSheet();
    sheet->range(QStringLiteral("A1")).setValue(QStringLiteral("head"));
    Range block = sheet->range(QStringLiteral("A2:H4"));
    block.setMergeCells(true);
    block.setWrapText(true);
    sheet->range(QStringLiteral("A2")).setValue(lines(200, QStringLiteral("line")));
    const PageRenderer pages(*sheet, {});
    const SheetGeometry& g = pages.geometry();
    const double pitch = SheetGeometry::linePitch(11);
    EXPECT_GE(g.y(5) - g.y(2), 200 * pitch);
    ASSERT_GE(pages.pageCount(), 4);
    const double height = pages.pageHeight();
    const TextBox* text = nullptr;
    for (const TextBox& t : g.texts())
        if (t.box.row1 == 2)
            text = &t;
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->lineCount, 200u);
    for (const PageSlice& page : pages.pages()) {
        EXPECT_GT(page.bottom, page.top);
        EXPECT_LE(page.bottom - page.top, height + 0.01);
        for (std::size_t i = 0; i < text->lineCount; ++i) {
            const double top = g.lineTop(*text, i);
            EXPECT_FALSE(top < page.bottom - 0.01 && top + pitch > page.bottom + 0.01)
                << "line " << i << " cut";
        }
    }
    EXPECT_DOUBLE_EQ(pages.pages().back().bottom, g.height());
}

// Pages end above the rows given as page starts, holding as many blocks as fit.
TEST(PagePlan, EndsPagesAtTheGivenStartRows)
{
    SheetRef sheet = newSheet();
    std::vector<int> starts;
    for (int block = 0; block < 30; ++block) {
        const int first = 1 + block * 10;
        starts.push_back(first);
        for (int r = first; r < first + 10; ++r)
            sheet->range(QStringLiteral("B%1:J%1").arg(r)).setValue(QStringLiteral("x%1").arg(r));
    }
    const PageRenderer pages(*sheet, starts);
    ASSERT_GE(pages.pageCount(), 2);
    const SheetGeometry& g = pages.geometry();
    for (std::size_t i = 0; i + 1 < pages.pages().size(); ++i) {
        const int next = g.rowAt(pages.pages()[i].bottom + 1);
        EXPECT_EQ((next - 1) % 10, 0) << "page " << i + 1 << " ends inside a block";
        EXPECT_GT(g.y(next + 10) - pages.pages()[i].top, pages.pageHeight())
            << "the next block would have fitted on page " << i + 1;
    }
}

// A text of one row taller than a page (a long memo line wrapped in its cell) is cut only
// between its lines, and every line is on exactly one page.
TEST(PagePlan, CutsATallOneRowTextBetweenItsLines)
{
    SheetRef sheet = newSheet();
    sheet->range(QStringLiteral("A1:H1")).setValue(QStringLiteral("x"));
    Range cell = sheet->range(QStringLiteral("B2"));
    cell.setWrapText(true);
    cell.setValue(QStringLiteral("word ").repeated(3000));
    const PageRenderer pages(*sheet, {});
    const SheetGeometry& g = pages.geometry();
    const TextBox& text = g.texts().back();
    ASSERT_GT(text.lineCount, 100u);
    ASSERT_GE(pages.pageCount(), 3);
    const double pitch = SheetGeometry::linePitch(text.fontSize);
    for (std::size_t i = 0; i < text.lineCount; ++i) {
        const double top = g.lineTop(text, i);
        int holding = 0;
        for (const PageSlice& page : pages.pages())
            holding += top >= page.top - 0.01 && top + pitch <= page.bottom + 0.01;
        EXPECT_EQ(holding, 1) << "line " << i;
    }
}

// A merged area of many rows shows its text from its top, and its rows shrink to the text
// and two spare rows; an area that needs more room still grows.
TEST(SheetGeometry, AMergedAreaShowsItsTextFromTheTopWithTwoSpareRows)
{
    SheetRef sheet = newSheet();
    Range spare = sheet->range(QStringLiteral("A1:H300"));
    spare.setMergeCells(true);
    sheet->range(QStringLiteral("A1")).setValue(lines(100, QStringLiteral("line")));
    Range full = sheet->range(QStringLiteral("A301:H302"));
    full.setMergeCells(true);
    sheet->range(QStringLiteral("A301")).setValue(lines(50, QStringLiteral("more")));
    const SheetGeometry g(*sheet);
    const double pitch = SheetGeometry::linePitch(11);
    ASSERT_EQ(g.texts().size(), 2u);
    const TextBox& first = g.texts()[0];
    EXPECT_TRUE(first.alignTop);
    EXPECT_NEAR(g.lineTop(first, 0), g.y(1) + 12, 0.01); // the padding above
    EXPECT_NEAR(g.y(301) - g.y(1), 100 * pitch + 24 + 2 * 300, 0.01);
    EXPECT_NEAR(g.height() - g.y(301), 50 * pitch + 24, 0.01);
}

// A row whose cells run past the last printed column (the role row with long labels) keeps
// the printed width: its cells share the width from its first text on, each text wraps
// inside its own cell, and the lines between the cells move with them.
TEST(SheetGeometry, ARowPastTheEdgeIsFittedIntoThePrintedWidth)
{
    SheetRef sheet = newSheet();
    sheet->range(QStringLiteral("A1:J1")).setValue(QStringLiteral("x"));
    QStringList labels;
    for (int k = 0; k < 6; ++k) {
        const int col = 3 + k * 4; // C, G, K, ...: each label's cell four columns wide
        const QString label = QStringLiteral("label%1-").arg(k).repeated(4);
        labels << label;
        Range cell = sheet->range(QStringLiteral("%1:%2")
                                      .arg(columnName(col) + u'2', columnName(col + 3) + u'2'));
        cell.borders(xlEdgeRight).setLineStyle(xlContinuous);
        sheet->range(columnName(col) + u'2').setValue(label);
    }
    const SheetGeometry g(*sheet, 10);
    EXPECT_EQ(g.printed().col2, 10);
    QStringList shown;
    double left = g.x(3);
    for (const TextBox& t : g.texts()) {
        if (t.box.row1 != 2)
            continue;
        EXPECT_NEAR(g.left(t), left, 0.01);
        EXPECT_LE(g.right(t), g.x(11) + 0.01);
        EXPECT_GT(t.lineCount, 1u) << "wraps inside its cell";
        QString whole;
        for (std::size_t i = 0; i < t.lineCount; ++i)
            whole += g.line(t, i);
        shown << whole;
        left = g.right(t);
    }
    EXPECT_EQ(shown, labels);
    EXPECT_NEAR(left, g.x(11), 0.01);
    int inner = 0;
    for (const EdgeLine& e : g.edges())
        if (e.x1 == e.x2 && e.y1 == g.y(2))
            inner += e.x1 > g.x(3) + 0.01 && e.x1 < g.x(11) - 0.01;
    EXPECT_EQ(inner, 5) << "one line between each two cells";
}

TEST(PageRenderer, ScaleFillsThePrintableWidthOfA4)
{
    SheetRef sheet = newSheet();
    sheet->range(QStringLiteral("A1:J1")).setValue(QStringLiteral("x"));
    const PageRenderer pages(*sheet, {});
    // 180 mm of 210 are printable.
    EXPECT_NEAR(pages.geometry().width() * pages.scale() / kTwipsPerPoint, 180 * 72 / 25.4, 0.01);
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_TRUE(pages.pdf(QStringLiteral("t")).startsWith("%PDF"));
}

// Objects replaced by longer and shorter ones: every entry of the rewritten cross-reference
// table points at its object, and the replaced objects read back.
TEST(PdfFile, ReplacedObjectsKeepTheTableRight)
{
    SheetRef sheet = newSheet();
    sheet->range(QStringLiteral("A1:C3")).setValue(QStringLiteral("青⻘ 𠮷"));
    const QByteArray pdf = PageRenderer(*sheet, {}).pdf(QStringLiteral("t"));
    PdfFile file(pdf);
    ASSERT_TRUE(file.valid());
    ASSERT_GT(file.objectCount(), 5);
    file.replaceStream(2, QByteArray(5000, 'x'));
    file.replace(4, "\n<< /Short true >>\n");
    const QByteArray written = file.written();
    const PdfFile again(written);
    ASSERT_TRUE(again.valid());
    EXPECT_EQ(again.objectCount(), file.objectCount());
    for (int n = 1; n < again.objectCount(); ++n) {
        const QByteArray head = "\n" + QByteArray::number(n) + " 0 obj";
        const qsizetype at = written.indexOf(head);
        ASSERT_GE(at, 0) << n;
        EXPECT_EQ(again.objectAt(at + head.size()), n) << "object " << n;
        EXPECT_NE(again.objectAt(at), n) << "object " << n << " begins at its number";
    }
    EXPECT_EQ(again.streamData(2), QByteArray(5000, 'x'));
    EXPECT_EQ(again.body(4), QByteArray("\n<< /Short true >>\n"));
}

// The file is searched a piece of 1 MiB at a time: a text across the seam of two pieces, at
// the very start and at the very end is found once each.
TEST(PdfFile, FindsTextAcrossThePiecesItReads)
{
    const QByteArray needle("/ToUnicode");
    QByteArray bytes(3 << 20, '.');
    const qsizetype places[] = {0, (1 << 20) - 4, (1 << 20) + 100, (2 << 20) - 1,
                                bytes.size() - needle.size()};
    for (qsizetype at : places)
        bytes.replace(at, needle.size(), needle);
    const PdfFile file(bytes);
    EXPECT_FALSE(file.valid());
    EXPECT_EQ(file.find(needle), std::vector<qsizetype>(std::begin(places), std::end(places)));
}

TEST(PdfTextMap, RadicalsAndTabsReadAsTheCharactersTheyStandFor)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"beginbfrange\n<0001> <0003> [<2F6C> <0009> <0041> ]\nendbfrange",
         "beginbfrange\n<0001> <0003> [<76EE> <0020> <0041> ]\nendbfrange"},
        {"beginbfrange\n<0005> <0005> <2F47>\nendbfrange", "beginbfrange\n<0005> <0005> <65E5>\nendbfrange"},
        // A range of several glyphs keeps its first target.
        {"beginbfrange\n<0005> <0006> <2F47>\nendbfrange", "beginbfrange\n<0005> <0006> <2F47>\nendbfrange"},
        {"<2F6C> outside any map", "<2F6C> outside any map"},
    };
    for (const auto& c : cases) {
        QByteArray pdf(c.before);
        mendTextMap(pdf);
        EXPECT_EQ(pdf, QByteArray(c.after));
    }
}

} // namespace
} // namespace xl::render
