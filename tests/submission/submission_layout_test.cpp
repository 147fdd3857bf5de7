// The submitted layout built in the engine and measured as the PDF draws it: no text crosses
// a frame line, labels never wrap, projects stay whole on a page, and the workbook's rows and
// page breaks are those of the PDF.

#include "automation/Objects.h"
#include "export/ExportBook.h"
#include "sheet/SheetFile.h"
#include "submission/SubmissionOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace vitaro::submission {
namespace {

using xl::render::PageRenderer;
using xl::render::SheetGeometry;
using xl::render::TextBox;

// Makes texts too long for their frames: 12 copies of the seven-character title give 84
// characters. A count of zero gives an empty string.
QString repeated(const QString& text, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Fills the header fields and all eight role labels but sets no address, so a test that needs a
// long one adds it to its own copy.
Sheet filledSheet()
{
    Sheet s = sheetfile::initialSheet();
    s.title = QStringLiteral("スキルシート");
    s.name = QStringLiteral("山田 太郎");
    s.birthDate = QDate(1976, 6, 19);
    s.sex = QStringLiteral("男");
    s.nearestStation = QStringLiteral("東京駅");
    s.lastEducation = QStringLiteral("東京大学 工学部");
    s.qualifications = QStringLiteral("基本情報技術者\r\n応用情報技術者");
    s.roleLabels = {QStringLiteral("要件定義"), QStringLiteral("基本設計"), QStringLiteral("詳細設計"),
                    QStringLiteral("製造"),     QStringLiteral("単体試験"), QStringLiteral("結合試験"),
                    QStringLiteral("総合試験"), QStringLiteral("運用保守")};
    return s;
}

// The number n goes into the summary and each detail line, so texts of different projects differ,
// and detailLines sets how tall the block gets. project(1, 2) has the details 詳細1-1 and 詳細1-2, as
// arg replaces the lowest-numbered marker first.
Record project(int n, int detailLines)
{
    Record r;
    r.startDate = QStringLiteral("2019/04/01/");
    r.endDate = QStringLiteral("2021/03/31/");
    r.summary = QStringLiteral("案件%1 の開発").arg(n);
    r.environment = QStringLiteral("Linux、Oracle 19c");
    r.language = QStringLiteral("Java");
    r.roles = {false, true, true, true, false, false, false, false};
    QStringList lines;
    for (int k = 1; k <= detailLines; ++k)
        lines << QStringLiteral("詳細%1-%2 設計から試験まで担当した").arg(n).arg(k);
    r.details = lines.join(QStringLiteral("\r\n"));
    return r;
}

// Keeps the workbook and the renderer made from it together. Members are destroyed in reverse
// order, so the renderer goes before the book. The accessors need pages to be set, which build()
// does.
struct Built {
    sheetexport::ExportBook book;
    std::unique_ptr<PageRenderer> pages;
    const SheetGeometry& geometry() const { return pages->geometry(); }
    xl::Worksheet& sheet() const { return *book.setWorkSheet; }
};

// The output date is fixed, so ages and the date line do not change from day to day. The struct is
// on the heap, so the book that buildSubmission filled stays at the same address when the result
// is returned.
std::unique_ptr<Built> build(const Sheet& sheet, const QList<Record>& records, bool address = false)
{
    auto built = std::make_unique<Built>();
    Options options;
    options.date = QDate(2026, 12, 16);
    options.showAddress = address;
    built->pages = buildSubmission(built->book, sheet, records, options);
    return built;
}

// The row whose first cell holds text, searching from the top.
int rowOf(const xl::Worksheet& sheet, const QString& text)
{
    // Rows and columns count from 1, which leaves 0 free to mean that the text was not found;
    // callers test for a result above 0. The whole cell value must match, and a position without a
    // cell gives a null pointer and is passed over.
    for (int r = 1; r <= sheet.usedRows(); ++r)
        for (int c = 1; c <= sheet.usedColumns(); ++c)
            if (const xl::Cell* cell = sheet.cell(r, c); cell && cell->value == text)
                return r;
    return 0;
}

// Every line of every text from row1 to row2 lies inside its box, and no vertical frame line
// runs through it.
void expectNoTextCrossesAFrame(const SheetGeometry& g, int row1, int row2)
{
    // Counts the measured lines, so that a row range without any text fails at the end instead of
    // passing with nothing checked.
    int checked = 0;
    for (const TextBox& t : g.texts()) {
        // A text belongs to the range by the top row of its box, so a merged box that starts in
        // the range is measured down to its own last row.
        if (t.box.row1 < row1 || t.box.row1 > row2)
            continue;
        for (std::size_t i = 0; i < t.lineCount; ++i) {
            const QString line = g.line(t, i).toString();
            const double advance = g.faces().advance(line, t.fontSize, t.bold);
            double x0 = g.left(t) + SheetGeometry::padding();
            if (t.alignCenter)
                x0 = (g.left(t) + g.right(t) - advance) / 2;
            else if (t.alignRight)
                x0 = g.right(t) - SheetGeometry::padding() - advance;
            const double x1 = x0 + advance;
            const double top = g.lineTop(t, i);
            const double bottom = top + SheetGeometry::linePitch(t.fontSize);
            EXPECT_GE(x0, g.left(t)) << line.toStdString();
            EXPECT_LE(x1, g.right(t)) << line.toStdString();
            // The top of the row after the box is the box's lower edge; the small allowance
            // absorbs rounding in the summed line heights.
            EXPECT_LE(bottom, g.y(t.box.row2 + 1) + 0.01) << line.toStdString();
            for (const auto& e : g.edges()) {
                // Skips edges that are not vertical, and those that end above this line of text or
                // begin below it.
                if (e.x1 != e.x2 || e.y2 <= top || e.y1 >= bottom)
                    continue;
                // The half unit at each end lets a text touch a frame line without counting as
                // crossed.
                EXPECT_FALSE(e.x1 > x0 + 0.5 && e.x1 < x1 - 0.5)
                    << line.toStdString() << " crosses the line at " << e.x1;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(SubmissionLayout, HeaderTextsAtTheirLongestStayInsideTheirFrames)
{
    struct Case {
        const char* what;
        Sheet sheet;
    };
    Sheet longest = filledSheet();
    longest.title = repeated(QStringLiteral("とても長い表題"), 12);
    longest.name = repeated(QStringLiteral("寿限無寿限無五劫の擦り切れ"), 6);
    // On the output date in 2026 this gives an age of 126, one digit more than usual.
    longest.birthDate = QDate(1900, 1, 1);
    longest.nearestStation = repeated(QStringLiteral("JR中央線・総武線 御茶ノ水駅 "), 10);
    longest.lastEducation = repeated(QStringLiteral("Massachusetts Institute of Technology "), 8);
    longest.address = repeated(QStringLiteral("東京都千代田区丸の内一丁目１番１号 "), 8);
    Sheet latin = filledSheet();
    latin.name = QStringLiteral("Maximilian-Alexander Wolfeschlegelsteinhausenbergerdorff Jr.");
    // Born on the output date itself, so no year is completed yet: the other end of the range from
    // the longest case.
    latin.birthDate = QDate(2026, 12, 16);
    for (const auto& [what, sheet] : {Case{"ordinary", filledSheet()}, Case{"longest", longest},
                                      Case{"latin", latin}}) {
        SCOPED_TRACE(what);
        // The address is switched on because its row marks the end of the header rows to be
        // measured.
        const auto built = build(sheet, {project(1, 2)}, true);
        const int last = rowOf(built->sheet(), QStringLiteral("住所"));
        ASSERT_GT(last, 0);
        expectNoTextCrossesAFrame(built->geometry(), 1, last);
        // Labels keep to one line.
        const QStringList labels{QStringLiteral("氏名"),   QStringLiteral("年齢"),
                                 QStringLiteral("性別"),   QStringLiteral("最寄駅"),
                                 QStringLiteral("最終学歴"), QStringLiteral("住所")};
        for (const TextBox& t : built->geometry().texts()) {
            const QString first = built->geometry().line(t, 0).toString();
            if (labels.contains(first)) {
                EXPECT_EQ(t.lineCount, 1u) << first.toStdString();
            }
        }
    }
}

TEST(SubmissionLayout, ProjectTableTextsStayInsideTheirFramesWithRolesShownOrHidden)
{
    for (const bool shown : {true, false}) {
        Sheet sheet = filledSheet();
        sheet.roleGroupShown = shown;
        // This label also serves as a probe: it must be found when the role group is shown and be
        // absent when it is hidden.
        sheet.roleLabels[0] = QStringLiteral("とても長い役割の名前");
        Record wide = project(1, 3);
        wide.environment = repeated(QStringLiteral("Windows Server 2019 "), 5);
        wide.summary = repeated(QStringLiteral("ＡＢＣ全角 and Latin "), 8);
        const auto built = build(sheet, {wide, project(2, 1)});
        const int heading = rowOf(built->sheet(), sheet.tabCaption(3));
        ASSERT_GT(heading, 0);
        expectNoTextCrossesAFrame(built->geometry(), heading, built->sheet().usedRows());
        EXPECT_EQ(rowOf(built->sheet(), QStringLiteral("とても長い役割の名前")) > 0, shown);
        // The reference sheet has no projects at all, so neither the role columns nor the long
        // texts may change the width. The temporary result lives until the end of the expression,
        // long enough to be measured.
        EXPECT_EQ(built->geometry().width(), build(filledSheet(), {})->geometry().width())
            << "the table keeps the sheet's width";
    }
}

TEST(SubmissionLayout, ProjectsStayWholeAndTheWorkbookBreaksWhereThePdfDoes)
{
    QList<Record> records;
    // Gives 1 to 7 detail lines, 7 for project 6 and 1 for project 7, so blocks of different
    // heights meet the page ends.
    for (int n = 1; n <= 40; ++n)
        records << project(n, n % 7 + 1);
    // Index 20 holds project 21, so the replacement keeps the numbering that the loop below relies
    // on.
    records[20] = project(21, 120); // taller than a page
    const auto built = build(filledSheet(), records);
    // Positions are in twips: the row height check below divides by kTwipsPerPoint, and caps the
    // result at 409 points, the tallest row Excel accepts.
    const SheetGeometry& g = built->geometry();
    const auto& pages = built->pages->pages();
    ASSERT_GT(pages.size(), 5u);
    // Finds the first page whose bottom lies below y. A y equal to a page's bottom already counts
    // as the next page, and one past the last page gives pages.size().
    const auto pageOf = [&pages](double y) {
        return std::find_if(pages.begin(), pages.end(),
                            [y](const auto& p) { return y < p.bottom - 0.01; }) -
               pages.begin();
    };
    // Each project's block is the merged No. cell of column A over its rows.
    int blocks = 0;
    for (const xl::Area& a : built->sheet().mergedAreas()) {
        const xl::Cell* cell = built->sheet().cell(a.row1, a.col1);
        // The number cell spans columns A and B. toInt gives 0 for text that is no number, which
        // keeps merged headings out of the count.
        if (a.col1 != 1 || a.col2 != 2 || !cell || cell->value.toInt() == 0)
            continue;
        ++blocks;
        // The bottom is the top of the following row, which may already be on the next page, so
        // the checks below look one unit higher.
        const double top = g.y(a.row1), bottom = g.y(a.row2 + 1);
        if (cell->value == QStringLiteral("21"))
            EXPECT_GT(pageOf(bottom - 1), pageOf(top)) << "the tall project splits";
        else
            EXPECT_EQ(pageOf(bottom - 1), pageOf(top)) << "project " << cell->value.toStdString();
    }
    // Without this count the loop would also pass if it recognised no block at all.
    EXPECT_EQ(blocks, 40);
    // The workbook: rows as tall as drawn, a break above each page's first row.
    for (int r = 1; r <= built->sheet().usedRows(); ++r)
        EXPECT_NEAR(built->sheet().rowHeight(r),
                    std::min(409.0, (g.y(r + 1) - g.y(r)) / xl::render::kTwipsPerPoint), 0.001);
    // Starts at the second page, as the first needs no break above it. Each page top must fall on
    // the top of a row, since a workbook can only break between rows.
    std::vector<int> starts;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const int row = g.rowAt(pages[i].top);
        EXPECT_NEAR(g.y(row), pages[i].top, 1.0) << "page " << i + 1 << " begins between rows";
        starts.push_back(row);
    }
    EXPECT_EQ(built->sheet().pageBreaks(), starts);
    // At the PDF's scale, within 15 mm margins.
    EXPECT_GT(built->pages->scale(), 1.0);
    EXPECT_LT(built->pages->scale(), 1.1);
}

TEST(SubmissionLayout, AnEmptySheetHasHeaderAndSectionsButNoTables)
{
    const auto built = build(sheetfile::initialSheet(), {});
    EXPECT_EQ(built->pages->pageCount(), 1);
    EXPECT_EQ(rowOf(built->sheet(), QStringLiteral("スキルシート")), 1) << "the title stands in";
    EXPECT_EQ(rowOf(built->sheet(), QStringLiteral("技術要素・経験年数")), 0);
    EXPECT_EQ(rowOf(built->sheet(), QStringLiteral("No.")), 0);
    // The section's caption stays without projects, while the table's heading row, found by its
    // No. cell, goes.
    EXPECT_GT(rowOf(built->sheet(), QStringLiteral("案件内容")), 0);
    EXPECT_EQ(rowOf(built->sheet(), QStringLiteral("住所")), 0) << "the address only when asked";
}

} // namespace
} // namespace vitaro::submission
