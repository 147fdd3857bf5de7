/*
 * Checks the project section of the exported sheet cell by cell: numbers, texts, fills, rules,
 * frames, merged blocks, role labels and page breaks. The tests put records into the form with
 * setRecords(), export, and read the workbook back as JSON facts. Expected rows are worked out
 * from a base row that grows by eight for each record, plus one for each further line of details.
 * The last test calls the sheet builder directly and compares the rows it reports with the cells
 * in the finished file.
 */
#include "ExportFixture.h"
#include "editor/WindowSnapshot.h"
#include "export/SkillSheetExport.h"

#include <string>

namespace vitaro::test {
namespace {

using ExportRecords = ExportTest;

// With every text empty the project section starts from b = 16: heading in row 17, and
// record n (base row 16 + 8 (n - 1) while the details have one line) from row r + 2.
constexpr int kEmptySheetB = 16;

// With r = 16 the heading is in row 17, the number in 18, the period and texts in 19 to 21, the
// roles in 22 and the details in 23 to 25.
TEST_F(ExportRecords, RecordBlockOfTheTable)
{
    form().Label5->setText(u(u"件名"));
    // The dates carry a trailing slash, and the cells are expected to show it unchanged.
    setRecords(
        {record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"), u(u"在庫管理, 改修"),
                QStringLiteral("Linux"), QStringLiteral("C++"), {}, QStringLiteral("detail"))});
    const QJsonObject facts = exportFacts();
    const int r = kEmptySheetB;
    const std::pair<QString, QString> cells[] = {
        {at("B", r + 1), u(u"案件内容：")},
        {at("B", r + 2), QStringLiteral("No.1")},
        {at("B", r + 3), QStringLiteral("2019/04/01/")},
        {at("D", r + 4), u(u"～")},
        {at("B", r + 5), QStringLiteral("2020/03/31/")},
        {at("G", r + 3), u(u"件名：在庫管理, 改修")},
        {at("G", r + 4), u(u"OS：Linux")},
        {at("G", r + 5), u(u"言語：C++")},
        {at("B", r + 7), QStringLiteral("detail\r\n")}, // written below, shown by the merged block
    };
    for (const auto& [cell, value] : cells)
        EXPECT_EQ(cellValue(facts, cell), value) << cell.toStdString();
    // The grey number row, exactly B to AE.
    const QJsonObject fills = facts[u"fills"].toObject();
    for (const char* col : {"B", "P", "AE"})
        EXPECT_EQ(fills[at(col, r + 2)].toString(), u"gray0625") << col;
    EXPECT_FALSE(fills.contains(at("A", r + 2)));
    EXPECT_FALSE(fills.contains(at("AF", r + 2)));
    // B is column 2 and AE column 31, which makes 30 filled cells. The count also shows that no
    // other row of the sheet is filled.
    EXPECT_EQ(fills.size(), 30);
    // Rules under the heading, the number row and the foot of the block; the period frame.
    for (int row : {r, r + 1, r + 2, r + 9})
        EXPECT_TRUE(ruleUnder(facts, row)) << row;
    // The thick lines right of F and under B part the period from the texts at G and from the
    // details below. The role row is r + 6, the last one above the details.
    EXPECT_EQ(edge(facts, at("F", r + 3), u"right"), u"thick");
    EXPECT_EQ(edge(facts, at("F", r + 6), u"right"), u"thick");
    EXPECT_EQ(edge(facts, at("B", r + 6), u"bottom"), u"thick");
    EXPECT_EQ(edge(facts, at("G", r + 6), u"top"), u"thick");
    EXPECT_EQ(edge(facts, at("AE", r + 6), u"right"), u"thick");
    EXPECT_TRUE(merged(facts).contains(at("B", r + 7) + u':' + at("AE", r + 9)));
    // The outer frame ends at the foot of the last block.
    EXPECT_EQ(edge(facts, at("AE", r + 5), u"right"), u"thick");
    // Row 26 is the first below the block, so a left edge there would mean that the frame runs too
    // far.
    EXPECT_EQ(edge(facts, at("B", r + 10), u"left"), QString());
}

// The base row after record n is 40 + 8n. Record 5 brings it to 80, the first multiple of 80, so
// the break falls there and record 6 starts the new page in row 82.
TEST_F(ExportRecords, SectionFromRow40BreaksAboveTheSixthRecord)
{
    // 25 lines in Memo5 push the base row from 16 to 40: the first line fits the empty sheet's
    // layout and each further one adds a row.
    form().Memo5->setPlainText(
        numberedLines(25).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setRecords(records::Table(6, plainRecord()));
    const QJsonObject facts = exportFacts();
    EXPECT_EQ(cellValue(facts, QStringLiteral("B41")), u(u"案件内容："));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(cellValue(facts, at("B", 42 + 8 * (n - 1))), QStringLiteral("No.%1").arg(n)) << n;
    EXPECT_TRUE(merged(facts).contains(QStringLiteral("B47:AE49")));
    // The number is that of the first row on the new page, two below the base row 80.
    EXPECT_EQ(breaks(facts), QList<int>{82});
    // A rule lies one row below each base row: 48 gives 49 and 88 gives 89. Row 81 is not in the
    // list because the base row 80 took the break instead.
    for (int row : {49, 57, 65, 73, 89})
        EXPECT_TRUE(ruleUnder(facts, row)) << row;
    EXPECT_EQ(edge(facts, QStringLiteral("B82"), u"top"), QString()); // no rule at the break
    // The export also leaves the number of records it wrote in the form.
    EXPECT_EQ(form().count, 6);
}

// 70 lines in Memo5 put the base row at 85, already past 80, so the heading itself brings the
// break. It falls in row 85 + 2 = 87 and leaves the heading in row 86 as the last row of the first
// page.
TEST_F(ExportRecords, HeadingPastTheFirstPageBreaksAboveTheFirstNumberRow)
{
    form().Memo5->setPlainText(
        numberedLines(70).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The break depends on the heading alone: it is there without records too, when row 87 has no
    // cell in column B.
    for (const bool withRecords : {false, true}) {
        SCOPED_TRACE(withRecords);
        setRecords(withRecords ? records::Table{plainRecord()} : records::Table{});
        const QJsonObject facts = exportFacts();
        EXPECT_EQ(cellValue(facts, QStringLiteral("B86")), u(u"案件内容："));
        EXPECT_EQ(breaks(facts), QList<int>{87});
        EXPECT_EQ(hasCell(facts, QStringLiteral("B87")), withRecords);
    }
}

TEST_F(ExportRecords, NoFixedLimitOnPagesOrSeparators)
{
    const int n = 150; // eight rows each: 15 page breaks and 135 separators
    setRecords(records::Table(n, plainRecord()));
    const QJsonObject facts = exportFacts();
    QList<int> expected;
    int pages = 0;
    // The expected rows are counted here by the rule itself: a base row that reaches a further
    // multiple of 80 gives a break at b + 2, and otherwise a rule lies under b + 1. The first
    // break comes at k = 8, where b = 80 gives row 82. The last b is 16 + 8 * 150 = 1216, and 1216
    // / 80 gives 15 breaks.
    for (int k = 1; k <= n; ++k) {
        const int b = kEmptySheetB + 8 * k;
        if (b / 80 > pages) {
            expected << b + 2;
            ++pages;
        } else {
            EXPECT_TRUE(ruleUnder(facts, b + 1)) << b + 1;
        }
    }
    EXPECT_EQ(breaks(facts), expected);
    EXPECT_EQ(expected.size(), 15);
    EXPECT_EQ(cellValue(facts, at("B", kEmptySheetB + 2 + 8 * (n - 1))), QStringLiteral("No.150"));
    EXPECT_EQ(form().count, n);
}

TEST_F(ExportRecords, DetailsDropEmptyLinesAndSizeTheirBlock)
{
    // The four details cover an empty line between two others, no text, line ends alone, and a
    // lone CR beside a lone LF as line ends.
    setRecords({plainRecord(QStringLiteral("a\r\n\r\nb")), plainRecord(QString()),
                plainRecord(QStringLiteral("\r\n\r\n")), plainRecord(QStringLiteral("x\ry\nz"))});
    const QJsonObject facts = exportFacts();
    // Record 1: m = 1, rows 23 to 26; record 2 from r = 25: m = 0, rows 32 to 34; record 3
    // from r = 33: rows 40 to 42; record 4 from r = 41: m = 2, rows 48 to 52.
    EXPECT_EQ(cellValue(facts, QStringLiteral("B23")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B27")), QStringLiteral("No.2"));
    // Details without a line write no cell, yet their block is still merged and three rows high,
    // the same as for one line.
    EXPECT_FALSE(hasCell(facts, QStringLiteral("B32")));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B35")), QStringLiteral("No.3"));
    EXPECT_FALSE(hasCell(facts, QStringLiteral("B40")));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B43")), QStringLiteral("No.4"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B48")), QStringLiteral("x\r\ny\r\nz\r\n"));
    for (const char* range : {"B23:AE26", "B32:AE34", "B40:AE42", "B48:AE52"})
        EXPECT_TRUE(merged(facts).contains(QString::fromLatin1(range))) << range;
    EXPECT_TRUE(ruleUnder(facts, 52));
    EXPECT_EQ(edge(facts, QStringLiteral("B53"), u"left"), QString());
}

TEST_F(ExportRecords, TwelfthRecordIsNo12)
{
    setRecords(records::Table(12, plainRecord()));
    const QJsonObject facts = exportFacts();
    // The row is 16 + 2 + 88 = 106, and both digits of the number must be there.
    EXPECT_EQ(cellValue(facts, at("B", kEmptySheetB + 2 + 8 * 11)), QStringLiteral("No.12"));
}

// ---- role cells ----------------------------------------------------------------------------

struct RoleCase {
    std::string name;
    QStringList flags;
    // Column indexes count from 0 at A, so 6 is G, 26 is AA and 30 is AE.
    std::vector<std::pair<int, int>> labels; // (role, column index) of each label written
    std::vector<int> frameEnds;              // column indexes of the role frames' right edges
    // False hides the role group on the form before the export.
    bool shown = true;
    // New label texts by role, set before the export; the cases that do not need them leave them
    // out.
    std::vector<std::pair<int, QString>> relabel{};
};

class RoleCells : public ExportTest, public ::testing::WithParamInterface<RoleCase> {};

QString columnOf(int index)
{
    return sheetexport::column_letters(index);
}

// The labels found in the role row must be exactly the expected ones, so a label too many fails as
// well as one too few. The frames are checked one by one at their right edges.
TEST_P(RoleCells, StandSideBySideFromG)
{
    const RoleCase& c = GetParam();
    form().setRoleGroupShown(c.shown);
    for (const auto& [role, label] : c.relabel)
        form().CheckBox(role)->setText(label);
    setRecords(
        {record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"), QStringLiteral("s"),
                QStringLiteral("e"), QStringLiteral("l"), c.flags, QStringLiteral("d"))});
    const QJsonObject facts = exportFacts();
    const int row = kEmptySheetB + 6;

    QStringList expected, written;
    // The label is read from the check box after any relabelling, so a case gives just the role
    // and its column.
    for (const auto& [role, col] : c.labels)
        expected << columnOf(col) + QString::number(row) + u'=' + form().CheckBox(role)->text();
    const QJsonObject cells = facts[u"cells"].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // The single record ends in row 25, so the ending 22 picks out the role row. Column B lies
        // in the period frame and is left out.
        if (it.key().endsWith(QString::number(row)) && !it.key().startsWith(u'B'))
            written << it.key() + u'=' + it.value()[u"value"].toString();
    }
    // JSON keys come in text order, where AA22 stands before G22, while the expected labels follow
    // the roles. Sorting both makes the comparison free of order.
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);

    for (int end : c.frameEnds)
        EXPECT_EQ(edge(facts, columnOf(end) + QString::number(row), u"right"), u"thick") << end;
    // The frame of G to AE is drawn whatever is set.
    EXPECT_EQ(edge(facts, at("G", row), u"left"), u"thick");
    EXPECT_EQ(edge(facts, at("AE", row), u"right"), u"thick");
    EXPECT_EQ(edge(facts, at("H", row), u"top"), u"thick");
}

// A role starts in the column after the previous role's end. In the first case role 1 takes G to J
// (6 to 9) and role 6 takes K to M (10 to 12). With all eight set, role 8 starts at 32 (AG) and
// ends at 35 (AJ), past AE at 30. The label sets the width: PM takes three columns and 基本設計 four.
// An empty label writes no cell but still takes three columns with a frame, so role 2 moves to 9.
// A mark counts when its text is exactly -1, so a trailing space spoils it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleCells,
    ::testing::Values(RoleCase{"roles_1_and_6", roleFlags({1, 6}), {{1, 6}, {6, 10}}, {9, 12}},
                      RoleCase{
                          "all_eight_run_past_AE",
                          roleFlags({1, 2, 3, 4, 5, 6, 7, 8}),
                          {{1, 6}, {2, 10}, {3, 14}, {4, 18}, {5, 22}, {6, 26}, {7, 29}, {8, 32}},
                          {9, 13, 17, 21, 25, 28, 31, 35}},
                      RoleCase{"hidden_group_writes_no_label", roleFlags({1, 6}), {}, {}, false},
                      RoleCase{"only_minus_one_is_a_mark",
                               {QStringLiteral("1"), QStringLiteral("TRUE"), QString(),
                                QStringLiteral("-1 "), QStringLiteral("0"), QStringLiteral("yes"),
                                QStringLiteral("-"), QStringLiteral("-1")},
                               {{8, 6}},
                               {9}},
                      RoleCase{"changed_labels_take_their_own_widths",
                               roleFlags({2, 3}),
                               {{2, 6}, {3, 9}},
                               {8, 12},
                               true,
                               {{2, QStringLiteral("PM")}, {3, u(u"基本設計")}}},
                      RoleCase{"empty_label_takes_three_columns",
                               roleFlags({1, 2}),
                               {{2, 9}},
                               {8, 12},
                               true,
                               {{1, QString()}}}),
    vitaro::test::CaseName());

// What the built sheet tells a second output: each record's block from its number row to the
// foot of its details, blocks back to back, and the first row of every section.
TEST_F(ExportRecords, BuiltSheetNamesEveryRecordBlockAndSectionHeading)
{
    // One, six and three lines of details give blocks of rows 18 to 25, 26 to 38 and 39 to 48.
    setRecords({plainRecord(numberedLines(1)), plainRecord(numberedLines(6)),
                plainRecord(numberedLines(3))});
    int count = 0;
    sheetexport::ExportBook book;
    // buildSkillSheet() fills the book, reports the layout and sets count. finishExport() must
    // follow before the file can be read back.
    const sheetexport::BuiltSheet built =
        sheetexport::buildSkillSheet(book, readSnapshot(form()), form().records().all(), count);
    const QString path = tmp.file(QStringLiteral("built.xlsx"));
    sheetexport::finishExport(book, built, path);
    const QJsonObject facts = xlsxFacts(path);

    ASSERT_EQ(count, 3);
    const auto& blocks = built.pageBreaks.recordBlocks();
    // Fatal, because the blocks are indexed below.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].first, kEmptySheetB + 2);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const auto& block = blocks[k];
        EXPECT_EQ(cellValue(facts, at("B", block.first)), QStringLiteral("No.%1").arg(k + 1));
        // The details start five rows below the number row and reach the block's last row, so this
        // ties both ends of the block to the merged range.
        EXPECT_TRUE(merged(facts).contains(at("B", block.first + 5) + u':' + at("AE", block.last)))
            << k;
        if (k > 0) {
            EXPECT_EQ(block.first, blocks[k - 1].last + 1);
        }
    }
    EXPECT_EQ(blocks.back().last, built.lastRow);

    // The captions stand in the order of the sections on the sheet, which is not the order of the
    // tabs.
    const QStringList captions = {form().TabCaption(5), form().TabCaption(1), form().TabCaption(2),
                                  form().TabCaption(4), form().TabCaption(3)};
    ASSERT_EQ(built.headingRows.size(), std::size_t(captions.size()));
    EXPECT_EQ(built.headingRows.front(), 5);
    EXPECT_EQ(built.headingRows.back(), kEmptySheetB + 1);
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(cellValue(facts, at("B", built.headingRows[std::size_t(i)])),
                  captions[i] + u(u"："));
}

} // namespace
} // namespace vitaro::test
