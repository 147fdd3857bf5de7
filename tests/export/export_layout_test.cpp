/*
 * Exports the form and checks where things land on the sheet, using facts read from the saved
 * workbook. The upper rows are fixed. From row 5 on, each section starts below the end of the one
 * before, so the row numbers expected here follow from how many lines the texts have. Most tests
 * change one section and leave the rest empty, which keeps the other rows at known places.
 */
#include "ExportFixture.h"

#include <QComboBox>

#include <string>

namespace vitaro::test {
namespace {

using ExportLayout = ExportTest;

void fillHeader(TForm1& f)
{
    f.Edit2->setText(u(u"職務経歴書"));
    f.Edit1->setText(u(u"山田 太郎"));
    f.DateTimePicker1->setDate(QDate(1976, 6, 19));
    f.setSexText(u(u"女"));
    f.Edit3->setText(u(u"東京大学"));
    // Filled in although the export leaves it out, so that its absence can be checked.
    f.Edit8->setText(u(u"東京都千代田区"));
    f.Edit9->setText(u(u"東京駅"));
}

TEST_F(ExportLayout, HeaderRowsCarryTheParticularsAndTheAge)
{
    fillHeader(form());
    const QJsonObject facts = exportFacts();

    // Labels and values sit in separate cells, such as B3 and F3. Z1 shows the day the tests take
    // as today, 17 May 2024, which the age also depends on.
    const std::pair<const char*, QString> cells[] = {
        {"L1", u(u"職務経歴書")}, {"Z1", u(u"2024年05月17日現在")},
        {"B3", u(u"名前：")},     {"F3", u(u"山田 太郎")},
        {"P3", u(u"生年月日：")}, {"T3", u(u"1976年06月19日生")},
        {"AB3", u(u"性別：")},    {"AD3", u(u"女")},
        {"B4", u(u"最終学歴：")}, {"F4", u(u"東京大学")},
        {"N4", u(u"最寄駅：")},   {"R4", u(u"東京駅")},
        {"B5", u(u"職歴：")},
    };
    for (const auto& [cell, value] : cells) {
        EXPECT_EQ(cellValue(facts, QString::fromLatin1(cell)), value) << cell;
        EXPECT_EQ(facts[u"cells"][QString::fromLatin1(cell)][u"type"].toString(), u"s") << cell;
    }
    // The title is the one cell with a font size of its own.
    EXPECT_EQ(facts[u"fonts"].toObject(), (QJsonObject{{QStringLiteral("L1"), 20.0}}));
    EXPECT_FALSE(QJsonDocument(facts).toJson().contains(u(u"千代田").toUtf8())); // no address

    // The age is a formula and so keeps changing with the date, while the cached text holds the
    // value at export: 2024 - 1976 = 48, less 1 before 19 June.
    const QJsonObject age = facts[u"cells"][u"Z3"].toObject();
    EXPECT_EQ(age[u"type"].toString(), u"f");
    EXPECT_EQ(age[u"value"].toString(), u(u"=DATEDIF(\"1976-06-19\",TODAY(),\"Y\")&\"才\""));
    EXPECT_EQ(age[u"cached"].toString(), u(u"47才")); // the birthday of 2024 is still to come
    EXPECT_TRUE(merged(facts).contains(QStringLiteral("Z3:AA3")));

    // The frames of row 3 and row 4: each right edge, and the outer left and right edges.
    for (const char* cell : {"F3", "O3", "Y3", "AB3", "AC3", "AE3", "F4", "M4", "Q4"})
        EXPECT_EQ(edge(facts, QString::fromLatin1(cell), u"right"), u"thick") << cell;
    for (const char* cell : {"B3", "B4"})
        EXPECT_EQ(edge(facts, QString::fromLatin1(cell), u"left"), u"thick") << cell;
    // N4 to Q4 form a frame of their own within row 4.
    EXPECT_EQ(edge(facts, QStringLiteral("N4"), u"left"), u"thick");
    EXPECT_EQ(edge(facts, QStringLiteral("R4"), u"right"), QString()); // R4 lies outside them
    EXPECT_TRUE(ruleUnder(facts, 4));
    EXPECT_TRUE(ruleUnder(facts, 5));
}

TEST_F(ExportLayout, EmptySheetGivesHeadingsRulesAndFramesOnly)
{
    // Right after New: one blank in the five header texts, no sex, no texts, no records.
    const QJsonObject facts = exportFacts();
    // The sheet takes its name from the name field, which holds one blank here.
    EXPECT_EQ(facts[u"sheets"].toArray(), (QJsonArray{QStringLiteral(" ")}));
    // An empty section still takes one row: the heading in 5 is followed by row 6, the next one in
    // 7 by row 8, and the third in 9 by row 10. Row 11 stays free before the heading in 12, whose
    // block fills 13 to 16.
    EXPECT_EQ(cellValue(facts, QStringLiteral("B5")), u(u"職歴："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B7")), u(u"資格："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B9")), u(u"所有技能："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B12")), u(u"自己アピール："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B17")), u(u"案件内容："));
    EXPECT_FALSE(hasCell(facts, QStringLiteral("AD3")));
    EXPECT_EQ(merged(facts), (QStringList{QStringLiteral("B13:AE16"), QStringLiteral("Z3:AA3")}));
    for (int row : {4, 5, 6, 7, 8, 11, 12, 16, 17})
        EXPECT_TRUE(ruleUnder(facts, row)) << row;
    // The skills section has no line under its heading or its text. The line that closes it lies
    // under the free row 11.
    for (int row : {9, 10})
        EXPECT_FALSE(ruleUnder(facts, row)) << row;
    // The outer frame runs from row 3 to the project heading.
    EXPECT_EQ(edge(facts, QStringLiteral("B3"), u"top"), u"thick");
    EXPECT_EQ(edge(facts, QStringLiteral("B10"), u"left"), u"thick");
    EXPECT_EQ(edge(facts, QStringLiteral("AE10"), u"right"), u"thick");
    EXPECT_EQ(edge(facts, QStringLiteral("AE17"), u"bottom"), u"thick");
    // Row 18 is the first below the frame.
    EXPECT_EQ(edge(facts, QStringLiteral("B18"), u"left"), QString());
    EXPECT_TRUE(breaks(facts).isEmpty());
    EXPECT_EQ(form().count, 0);
}

TEST_F(ExportLayout, GridPrintSetupAndWrapping)
{
    const QJsonObject facts = exportFacts();
    const QJsonObject widths = facts[u"widths"].toObject();
    // Exactly the columns A to EZ, so a width given to any further column would fail here.
    EXPECT_EQ(widths.size(), 156);
    for (const QString& col : {QStringLiteral("A"), QStringLiteral("AE"), QStringLiteral("EZ")})
        EXPECT_EQ(widths[col][u"chars"].toDouble(), 2.0) << col.toStdString();
    EXPECT_FALSE(widths.contains(QStringLiteral("FA")));

    const QJsonObject print = facts[u"print"].toObject();
    EXPECT_EQ(print[u"paperSize"].toInt(), 9); // A4
    EXPECT_EQ(print[u"orientation"].toString(), u"portrait");
    // One page of 24 rows: the largest scale that fits it, 100 %, instead of the fixed 50 %.
    EXPECT_EQ(print[u"scale"].toInt(100), 100); // 100 % is the file's default
    EXPECT_EQ(print[u"footer"].toString(), u"&P / &N");
    EXPECT_TRUE(print[u"centered"].toBool());
    EXPECT_FALSE(print[u"fitToPage"].toBool());
    for (const char* cell : {"Z3", "B13"})
        EXPECT_TRUE(facts[u"wrap"].toArray().contains(QString::fromLatin1(cell))) << cell;
}

TEST_F(ExportLayout, WorkHistoryLinesOneToARow)
{
    // The empty line uses up row 7 but writes no cell. Three lines fill 6 to 8, which moves the
    // next heading to 9.
    form().Memo5->setPlainText(QStringLiteral("2001\n\n2003"));
    const QJsonObject facts = exportFacts();
    EXPECT_EQ(cellValue(facts, QStringLiteral("B6")), QStringLiteral("2001"));
    EXPECT_FALSE(hasCell(facts, QStringLiteral("B7"))); // the empty line between
    EXPECT_EQ(cellValue(facts, QStringLiteral("B8")), QStringLiteral("2003"));
    EXPECT_TRUE(ruleUnder(facts, 8));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B9")), u(u"資格："));
}

TEST_F(ExportLayout, SectionsFollowEachOtherFromTheRunningRow)
{
    form().Memo5->setPlainText(QStringLiteral("w1\nw2"));     // B6:B7, b = 7
    form().Memo1->setPlainText(QStringLiteral("q1\nq2\nq3")); // heading 8, B9:B11, b = 11
    form().Memo2->setPlainText(QStringLiteral("s1"));         // heading 12, B13, b = 13
    form().Memo4->setPlainText(QStringLiteral("p"));          // heading 15, block 16-19
    const QJsonObject facts = exportFacts();
    const std::pair<const char*, const char16_t*> cells[] = {
        {"B6", u"w1"},  {"B7", u"w2"},          {"B8", u"資格："}, {"B9", u"q1"},
        {"B11", u"q3"}, {"B12", u"所有技能："}, {"B13", u"s1"},    {"B15", u"自己アピール："},
        {"B16", u"p"},  {"B20", u"案件内容："},
    };
    for (const auto& [cell, value] : cells)
        EXPECT_EQ(cellValue(facts, QString::fromLatin1(cell)), u(value)) << cell;
    // Row 14 is the free row before the self-presentation heading. It carries the line that row
    // 13, the last row of skills, must not have.
    for (int row : {7, 8, 11, 14, 15, 19, 20})
        EXPECT_TRUE(ruleUnder(facts, row)) << row;
    EXPECT_FALSE(ruleUnder(facts, 13));
    EXPECT_TRUE(merged(facts).contains(QStringLiteral("B16:AE19")));
}

TEST_F(ExportLayout, ChangedTabCaptionsAreTheHeadings)
{
    // Listed by tab number, which isn't the order on the sheet: tab 5 comes first in row 5, tab 3
    // last in row 17. The export adds the colon.
    const char16_t* captions[] = {u"免許", u"技能", u"案件", u"自己紹介", u"経歴"};
    for (int n = 1; n <= 5; ++n)
        form().setTabCaption(n, u(captions[n - 1]));
    const QJsonObject facts = exportFacts();
    EXPECT_EQ(cellValue(facts, QStringLiteral("B5")), u(u"経歴："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B7")), u(u"免許："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B9")), u(u"技能："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B12")), u(u"自己紹介："));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B17")), u(u"案件："));
}

TEST_F(ExportLayout, TextBeginningWithEqualsStaysTextOnlyTheAgeIsAFormula)
{
    // Puts an equals sign at the start of texts that reach the sheet by different ways: header
    // fields, section lines, the merged block, a label, a role name and a record.
    form().Edit2->setText(QStringLiteral("=1+1"));
    form().Edit9->setText(QStringLiteral("=SUM(A1:A2)"));
    form().Memo1->setPlainText(QStringLiteral("=HYPERLINK(\"http://example.com\")"));
    form().Memo4->setPlainText(QStringLiteral("=A1"));
    form().Label5->setText(QStringLiteral("="));
    setRecords(
        {record(QStringLiteral("=2019"), QStringLiteral("=2020"), QStringLiteral("=x"),
                QStringLiteral("e"), QStringLiteral("l"), roleFlags({1}), QStringLiteral("=y"))});
    form().CheckBox1->setText(QStringLiteral("=role"));
    const QJsonObject facts = exportFacts();
    const QJsonObject cells = facts[u"cells"].toObject();
    QStringList formulas;
    // Looks at the type of each cell instead of a fixed list, so a formula in an unexpected place
    // is found too.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it.value()[u"type"].toString() != u"s")
            formulas << it.key();
    }
    EXPECT_EQ(formulas, QStringList{QStringLiteral("Z3")});
    EXPECT_EQ(cellValue(facts, QStringLiteral("L1")), QStringLiteral("=1+1"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("R4")), QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B8")),
              QStringLiteral("=HYPERLINK(\"http://example.com\")"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B13")), QStringLiteral("=A1"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B19")), QStringLiteral("=2019"));
    // Joins the label's text, a colon and the record's text in one cell, so the equals sign of the
    // label comes first.
    EXPECT_EQ(cellValue(facts, QStringLiteral("G19")), QStringLiteral("=：=x"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("G22")), QStringLiteral("=role"));
    // The stored text ends in a line break that the value given to record() doesn't have.
    EXPECT_EQ(cellValue(facts, QStringLiteral("B23")),
              QStringLiteral("=y\r\n")); // the merged block
}

// ---- the height of the self-presentation block ---------------------------------------------

struct BlockCase {
    std::string name;
    QString text; // lines separated by LF, as typed
    // k is at least 1, so even an empty text gets 4 rows.
    int rows;     // k + 3
};

// ExportTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in the Test base a second time.
class SelfPresentationBlock : public ExportTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(SelfPresentationBlock, GrowsWithTheTextLengthOrItsLines)
{
    const BlockCase& c = GetParam();
    form().Memo4->setPlainText(c.text);
    const QJsonObject facts = exportFacts();
    // Every other section empty: the block starts at row 13.
    const int last = 12 + c.rows;
    // The block starts at 13, so its last row is 13 + rows - 1: 4 rows end at 16, 6 rows at 18.
    EXPECT_TRUE(merged(facts).contains(QStringLiteral("B13:AE%1").arg(last)))
        << merged(facts).join(u' ').toStdString();
    // The form separates lines with LF, the cell with CR LF.
    QString stored = c.text;
    stored.replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B13")), stored);
    // The project heading follows directly, with no free row, and moves down as the block grows.
    EXPECT_EQ(cellValue(facts, at("B", last + 1)), u(u"案件内容："));
    EXPECT_EQ(edge(facts, at("AE", last + 1), u"bottom"), u"thick"); // the frame's foot
}

// Each of these characters is one QChar, so n is also the length the export sees.
QString repeated(int n)
{
    return QString(n, u'あ');
}

// For longer texts k is the length divided by 36, rounded down: 100 and 73 give 2, 37 gives 1.
// Shorter texts count lines, so three lines of ten give 3 + 3 = 6 rows. The two rules are
// alternatives, and the larger result doesn't win: two lines of 17 get past the limit only through
// their line breaks, and then have k = 1 and 4 rows, where counting lines would give 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfPresentationBlock,
    ::testing::Values(BlockCase{"empty", QString(), 4},
                      BlockCase{"one_short_line", u(u"よろしく"), 4},
                      BlockCase{"one_line_of_100", repeated(100), 5},
                      BlockCase{"three_lines_of_ten",
                                repeated(10) + u'\n' + repeated(10) + u'\n' + repeated(10), 6},
                      BlockCase{"exactly_36", repeated(36), 4},
                      BlockCase{"37_is_one_row_of_36", repeated(37), 4},
                      BlockCase{"72_plus_one", repeated(73), 5},
                      BlockCase{"line_breaks_count_as_characters",
                                repeated(17) + u'\n' + repeated(17) + u'\n', 4},
                      BlockCase{"two_short_lines", QStringLiteral("a\nb"), 5}),
    vitaro::test::CaseName());

} // namespace
} // namespace vitaro::test
