// Experience totals: a table of sheets, each with every row the totals must give.

#include "CaseName.h"
#include "TestSupport.h"
#include "formats/RoleLabelsFile.h"
#include "service/ExperienceTable.h"
#include "service/ExperienceTotals.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vitaro;

namespace {

struct Rec {
    const char* start;
    const char* end;
    const char16_t* environment;
    const char16_t* languages;
    QList<int> roles;
};

Record facts(const Rec& r)
{
    Record f;
    f.startDate = QString::fromLatin1(r.start);
    f.endDate = QString::fromLatin1(r.end);
    f.environment = QString::fromUtf16(r.environment);
    f.language = QString::fromUtf16(r.languages);
    for (int role : r.roles)
        f.roles[std::size_t(role)] = true;
    return f;
}

ExperienceNames defaultNames()
{
    ExperienceNames n;
    n.environment = QStringLiteral("OS");
    n.languages = QStringLiteral("言語");
    const QStringList labels = rolelabels::defaultLabels();
    for (std::size_t k = 0; k < n.roles.size(); ++k)
        n.roles[k] = labels.at(qsizetype(k));
    return n;
}

// "kind|item|months|projects|last month", in the order the totals give them.
QStringList described(const QList<ExperienceRow>& rows)
{
    QStringList out;
    for (const ExperienceRow& r : rows)
        out << r.kind + u'|' + r.item + u'|' + QString::number(r.months) + u'|' +
                   QString::number(r.projects) + u'|' +
                   r.lastMonth.toString(QStringLiteral("yyyy/MM"));
    return out;
}

struct TotalsCase {
    const char* name;
    std::vector<Rec> records;
    std::vector<const char16_t*> expected; // described rows
    void (*rename)(ExperienceNames&) = nullptr;
};

class ExperienceTotalsCases : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(ExperienceTotalsCases, GivesEveryItemItsDistinctMonths)
{
    const TotalsCase& c = GetParam();
    QList<Record> records;
    for (const Rec& r : c.records)
        records << facts(r);
    ExperienceNames names = defaultNames();
    if (c.rename)
        c.rename(names);
    QStringList expected;
    for (const char16_t* row : c.expected)
        expected << QString::fromUtf16(row);
    EXPECT_EQ(described(experienceTotals(records, names)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExperienceTotalsCases,
    ::testing::Values(
        // Jan to Jun and Apr to Sep 2020: Jan to Sep, 9 months, not 12.
        TotalsCase{"OverlappingPeriods",
                   {{"2020/01/15", "2020/06/10", u"Linux", u"", {}},
                    {"2020/04/01", "2020/09/30", u"Linux", u"", {}}},
                   {u"OS|Linux|9|2|2020/09"}},
        // The inner project adds no month.
        TotalsCase{"NestedPeriods",
                   {{"2019/01/01", "2020/12/31", u"", u"Java", {}},
                    {"2019/06/01", "2019/08/31", u"", u"Java", {}}},
                   {u"言語|Java|24|2|2020/12"}},
        TotalsCase{"SameMonthInTwoRecords",
                   {{"2021/03/01", "2021/03/10", u"", u"Go", {}},
                    {"2021/03/20", "2021/03/31", u"", u"Go", {}}},
                   {u"言語|Go|1|2|2021/03"}},
        TotalsCase{"OneDayProjectIsOneMonth",
                   {{"2022/02/14", "2022/02/14", u"AWS", u"", {}}},
                   {u"OS|AWS|1|1|2022/02"}},
        // Nov and Dec 2019, all of 2020, Jan and Feb 2021.
        TotalsCase{"AcrossYears",
                   {{"2019/11/30", "2021/02/01", u"Windows", u"", {}}},
                   {u"OS|Windows|16|1|2021/02"}},
        TotalsCase{"AprilToMarchIsOneYear",
                   {{"2020/04/01", "2021/03/31", u"", u"C#", {}}},
                   {u"言語|C#|12|1|2021/03"}},
        // Separate periods with a gap: 3 + 2 months, the last month the later one's.
        TotalsCase{"PeriodsWithAGap",
                   {{"2018/01/01", "2018/03/31", u"", u"PHP", {}},
                    {"2019/07/01", "2019/08/15", u"", u"PHP", {}}},
                   {u"言語|PHP|5|2|2019/08"}},
        // A record whose end is before its start adds neither months nor a project.
        TotalsCase{"EndBeforeStart",
                   {{"2021/05/01", "2021/04/30", u"Linux", u"Java", {0}},
                    {"2020/01/01", "2020/03/31", u"", u"Java", {}}},
                   {u"言語|Java|3|1|2020/03"}},
        TotalsCase{
            "EndBeforeStartInTheSameMonth", {{"2021/05/20", "2021/05/10", u"Linux", u"", {}}}, {}},
        // One item; the spelling used most is shown.
        TotalsCase{"FullAndHalfWidthSpellings",
                   {{"2020/01/01", "2020/01/31", u"", u"Ｊａｖａ", {}},
                    {"2020/02/01", "2020/02/29", u"", u"java", {}},
                    {"2020/03/01", "2020/03/31", u"", u" Java ", {}},
                    {"2020/04/01", "2020/04/30", u"", u"Java", {}}},
                   {u"言語|Java|4|4|2020/04"}},
        // On a tie the first spelling seen is shown.
        TotalsCase{"TiedSpellingsShowTheFirstSeen",
                   {{"2020/01/01", "2020/01/31", u"ＬＩＮＵＸ", u"", {}},
                    {"2020/02/01", "2020/02/29", u"linux", u"", {}}},
                   {u"OS|ＬＩＮＵＸ|2|2|2020/02"}},
        // Later spellings that outnumber the first: the one seen first of those tied.
        TotalsCase{"TiedLaterSpellingsShowTheFirstSeen",
                   {{"2020/01/01", "2020/01/31", u"LINUX", u"", {}},
                    {"2020/02/01", "2020/02/29", u"Linux", u"", {}},
                    {"2020/03/01", "2020/03/31", u"linux", u"", {}},
                    {"2020/04/01", "2020/04/30", u"linux", u"", {}},
                    {"2020/05/01", "2020/05/31", u"Linux", u"", {}}},
                   {u"OS|Linux|5|5|2020/05"}},
        // Periods apart, then one joining them, in no order of time.
        TotalsCase{"PeriodsJoinedLater",
                   {{"2019/01/01", "2019/03/31", u"", u"Go", {}},
                    {"2018/01/01", "2018/03/31", u"", u"Go", {}},
                    {"2020/06/01", "2020/06/30", u"", u"Go", {}},
                    {"2018/03/01", "2019/01/31", u"", u"Go", {}},
                    {"2018/02/01", "2018/02/28", u"", u"Go", {}}},
                   {u"言語|Go|16|5|2020/06"}},
        TotalsCase{"SeparatorsInsideParentheses",
                   {{"2020/01/01",
                     "2020/06/30",
                     u"Java（Spring, MyBatis）、Oracle／PostgreSQL・Redis",
                     u"",
                     {}},
                    {"2020/05/01", "2020/08/31", u"Java(Spring, MyBatis),Tomcat/Apache", u"", {}}},
                   {u"OS|Java（Spring, MyBatis）|8|2|2020/08", u"OS|Oracle|6|1|2020/06",
                    u"OS|PostgreSQL|6|1|2020/06", u"OS|Redis|6|1|2020/06", u"OS|Tomcat|4|1|2020/08",
                    u"OS|Apache|4|1|2020/08"}},
        TotalsCase{"EverySeparator",
                   {{"2020/01/01", "2020/01/31", u"A、B，C,D／E/F・G\r\nH\nI､J･K", u"", {}}},
                   {u"OS|A|1|1|2020/01", u"OS|B|1|1|2020/01", u"OS|C|1|1|2020/01",
                    u"OS|D|1|1|2020/01", u"OS|E|1|1|2020/01", u"OS|F|1|1|2020/01",
                    u"OS|G|1|1|2020/01", u"OS|H|1|1|2020/01", u"OS|I|1|1|2020/01",
                    u"OS|J|1|1|2020/01", u"OS|K|1|1|2020/01"}},
        TotalsCase{
            "EmptyFieldsAndNoRoles", {{"2020/01/01", "2020/12/31", u"", u" 、 ,　／ ", {}}}, {}},
        // The same item twice in one record is one project; in both fields, one of each kind.
        TotalsCase{"ItemTwiceInARecordAndInBothFields",
                   {{"2020/01/01", "2020/02/28", u"SQL, sql", u"SQL", {}}},
                   {u"OS|SQL|2|1|2020/02", u"言語|SQL|2|1|2020/02"}},
        // Roles are named by their current labels; kinds by the fields' current names.
        TotalsCase{"RolesWithChangedLabels",
                   {{"2020/01/01", "2020/06/30", u"Linux", u"", {0, 5}},
                    {"2020/04/01", "2020/12/31", u"", u"", {5}}},
                   {u"担当範囲|実装|12|2|2020/12", u"環境|Linux|6|1|2020/06",
                    u"担当範囲|要件定義|6|1|2020/06"},
                   [](ExperienceNames& n) {
                       n.environment = QStringLiteral("環境");
                       n.roles[0] = QStringLiteral("要件定義");
                       n.roles[5] = QStringLiteral("実装");
                   }},
        // Dates that could not be read add nothing.
        TotalsCase{
            "UnreadableDates",
            {{"", "2020/01/31", u"Linux", u"", {1}}, {"2020/01/01", "bad", u"Linux", u"", {1}}},
            {}},
        // Longest first; equal totals in kind order, then as first seen.
        TotalsCase{"Order",
                   {{"2020/01/01", "2020/03/31", u"Unix", u"Perl, Ruby", {6}},
                    {"2020/01/01", "2020/12/31", u"", u"Rust", {}}},
                   {u"言語|Rust|12|1|2020/12", u"OS|Unix|3|1|2020/03", u"言語|Perl|3|1|2020/03",
                    u"言語|Ruby|3|1|2020/03", u"担当範囲|試験|3|1|2020/03"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Tens of thousands of distinct items, one of them longer than a block of the text store:
// every item is found again by its key, kept once, and read back as written, in the order
// first seen among equal totals.
TEST(ExperienceTotals, KeepsManyDistinctItemsAndLongOnes)
{
    const QString longItem = QString(300000, u'x') + u'!';
    Record a = facts({"2020/01/01", "2020/12/31", u"", u"", {}});
    Record b = facts({"2021/01/01", "2021/01/31", u"", u"", {}});
    QStringList names;
    for (int i = 0; i < 40000; ++i)
        names << QStringLiteral("i%1").arg(i);
    a.environment = longItem + u'/' + names.join(u'/');
    b.environment = names.mid(20000).join(u'/') + u'/' + QStringLiteral("I20000");
    const QList<ExperienceRow> rows = experienceTotals({a, b}, defaultNames());
    ASSERT_EQ(rows.size(), 40001);
    // Named twice: 13 months, longest first, in the order first seen.
    for (int i = 0; i < 20000; ++i) {
        const ExperienceRow& r = rows.at(i);
        ASSERT_EQ(r.item, names.at(20000 + i));
        ASSERT_EQ(r.months, 13);
        ASSERT_EQ(r.projects, 2);
    }
    EXPECT_EQ(rows.at(20000).item, longItem);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(rows.at(20001 + i).item, names.at(i));
    EXPECT_EQ(rows.last().months, 12);
}

TEST(ExperienceTotals, SplitsItemsAndComparesThemNormalised)
{
    EXPECT_EQ(splitItems(u"Java（Spring, MyBatis）, C (GCC/Clang)、 Go"),
              (QStringList{QStringLiteral("Java（Spring, MyBatis）"),
                           QStringLiteral("C (GCC/Clang)"), QStringLiteral("Go")}));
    // An unmatched closing parenthesis does not keep the rest from splitting.
    EXPECT_EQ(splitItems(u"a), b"), (QStringList{QStringLiteral("a)"), QStringLiteral("b")}));
    EXPECT_EQ(itemKey(u"　Ｖｉｓｕａｌ　Ｓｔｕｄｉｏ　"), QStringLiteral("visual studio"));
    EXPECT_EQ(itemKey(u"ｶﾀｶﾅ"), QStringLiteral("カタカナ"));
}

TEST(ExperienceTotals, WritesYearsAndMonths)
{
    EXPECT_EQ(yearsMonthsText(0), QStringLiteral("0年0ヶ月"));
    EXPECT_EQ(yearsMonthsText(1), QStringLiteral("0年1ヶ月"));
    EXPECT_EQ(yearsMonthsText(12), QStringLiteral("1年0ヶ月"));
    EXPECT_EQ(yearsMonthsText(27), QStringLiteral("2年3ヶ月"));
}

TEST(ExperienceTotals, ReadsRecordTableRows)
{
    const records::Table table = {
        {QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31"), QStringLiteral("案件"),
         QStringLiteral("Linux"), QStringLiteral("C++"), QStringLiteral("-1"), QStringLiteral("0"),
         QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("詳細")},
        {QStringLiteral("x")}, // fields missing at the end read as empty
    };
    QList<Record> facts;
    for (const records::Row& row : table)
        facts << Record::fromRow(row);
    ASSERT_EQ(facts.size(), 2);
    EXPECT_EQ(facts[0].start(), QDate(2019, 4, 1));
    EXPECT_EQ(facts[0].end(), QDate(2020, 3, 31));
    EXPECT_EQ(facts[0].summary, QStringLiteral("案件"));
    EXPECT_EQ(facts[0].environment, QStringLiteral("Linux"));
    EXPECT_EQ(facts[0].language, QStringLiteral("C++"));
    EXPECT_EQ(facts[0].roleList(), (QList<int>{0, 7})); // only "-1" is ticked
    EXPECT_FALSE(facts[1].start().isValid());
    EXPECT_FALSE(facts[1].end().isValid());
    EXPECT_TRUE(facts[1].environment.isEmpty());
    EXPECT_TRUE(facts[1].roleList().isEmpty());
}

TEST(ExperienceTable, WritesCsvAndText)
{
    ExperienceRow row;
    row.kind = QStringLiteral("OS");
    row.item = QStringLiteral("Java(Spring, \"Boot\")");
    row.months = 14;
    row.projects = 2;
    row.lastMonth = QDate(2021, 3, 1);
    const QString heading = QStringLiteral("区分,項目,経験月数,経験年数,案件数,最終年月");
    EXPECT_EQ(experienceCsv({row}, u"\n"),
              heading +
                  QStringLiteral("\nOS,\"Java(Spring, \"\"Boot\"\")\",14,1年2ヶ月,2,2021/03\n"));
    const QByteArray file = experienceCsvFile({row});
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(file.mid(3)), experienceCsv({row}, u"\r\n"));
    row.item = QStringLiteral("a\tb");
    EXPECT_EQ(experienceText({row}),
              QStringLiteral("区分\t項目\t経験月数\t経験年数\t案件数\t最終年月\n"
                             "OS\ta b\t14\t1年2ヶ月\t2\t2021/03\n"));
}

// ---- CSV a spreadsheet cannot run -----------------------------------------------------

struct CellCase {
    const char* name;
    const char16_t* field;
    const char16_t* cell; // as the CSV holds it
};

class CsvInjection : public ::testing::TestWithParam<CellCase> {};

// A field a spreadsheet would take for a formula gets a leading "'" (quoted after that when it
// must be); any other field is as it was.
TEST_P(CsvInjection, KeepsEveryFieldText)
{
    const QString field = QString::fromUtf16(GetParam().field);
    const QString cell = QString::fromUtf16(GetParam().cell);
    EXPECT_EQ(csvCell(field), cell);

    // In both CSVs, wherever the field stands.
    ExperienceRow row;
    row.kind = field;
    row.item = field;
    row.months = 1;
    row.projects = 1;
    row.lastMonth = QDate(2021, 3, 1);
    const QString line = cell + u',' + cell + QStringLiteral(",1,0年1ヶ月,1,2021/03");
    EXPECT_TRUE(experienceCsv({row}, u"\n").endsWith(u'\n' + line + u'\n'));
    EXPECT_TRUE(QString::fromUtf8(experienceCsvFile({row}))
                    .endsWith(QStringLiteral("\r\n") + line + QStringLiteral("\r\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvInjection,
    ::testing::Values(
        CellCase{"Sum", u"=1+2", u"'=1+2"},
        CellCase{"Hyperlink", u"=HYPERLINK(\"http://example.com\",\"x\")",
                 u"\"'=HYPERLINK(\"\"http://example.com\"\",\"\"x\"\")\""},
        CellCase{"Plus", u"+81-3-1234", u"'+81-3-1234"},
        CellCase{"Minus", u"-2+3+cmd|' /C calc'!A0", u"'-2+3+cmd|' /C calc'!A0"},
        CellCase{"At", u"@SUM(1,2)", u"\"'@SUM(1,2)\""}, CellCase{"Tab", u"\t=1", u"'\t=1"},
        CellCase{"CarriageReturn", u"\r=1", u"\"'\r=1\""}, CellCase{"PlainItem", u"Java", u"Java"},
        CellCase{"SignInside", u"C++ (g++ -O2)", u"C++ (g++ -O2)"},
        CellCase{"LeadingBlank", u" =1", u" =1"}, CellCase{"FullWidthEquals", u"＝1", u"＝1"},
        CellCase{"Quote", u"'quoted'", u"'quoted'"}, CellCase{"Empty", u"", u""}),
    vitaro::test::CaseName());

} // namespace
