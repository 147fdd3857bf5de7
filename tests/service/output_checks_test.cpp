// Checks before output: each check with a sheet that trips it and one that does not.

#include "TestSupport.h"
#include "service/OutputChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vitaro;

namespace {

// A fixed day instead of the system clock, so that ages and future dates come out the same on
// every run.
const QDate kToday(2026, 12, 15);

// With the default arguments the record passes the summary and role checks, since it has a text
// and role 5 is ticked. A test then has to spoil only the item it is about.
Record record(QDate start, QDate end, const QString& summary = QStringLiteral("案件"),
              QList<int> roles = {5})
{
    Record r;
    r.startDate = records::dateText(start);
    r.endDate = records::dateText(end);
    r.summary = summary;
    r.environment = QStringLiteral("Linux");
    r.language = QStringLiteral("C++");
    for (int role : roles)
        r.roles[std::size_t(role)] = true;
    return r;
}

// A sheet with nothing to find: a filled header and three records oldest first.
OutputCheckInput cleanSheet()
{
    // The values sit inside the limits of each check: the birth date gives an age of 50 on kToday,
    // the starts ascend, and the last record ends on kToday itself, which does not yet count as
    // the future. madeOn is not set here.
    OutputCheckInput in;
    in.name = QStringLiteral("山田 太郎");
    in.nearestStation = QStringLiteral("東京駅");
    in.lastEducation = QStringLiteral("東京大学");
    in.birthDate = QDate(1976, 6, 19);
    in.roleGroupShown = true;
    in.today = kToday;
    in.records = {record(QDate(2018, 4, 1), QDate(2019, 3, 31)),
                  record(QDate(2019, 4, 1), QDate(2021, 3, 31)),
                  record(QDate(2021, 4, 1), QDate(2026, 12, 15))};
    return in;
}

// One row of the table: change spoils a clean sheet, and expected lists the findings in the order
// they must appear. The number in each pair is 0 for the header and otherwise the record's
// position counted from 1, so records[1] is reported as 2.
struct CheckCase {
    const char* name;
    std::function<void(OutputCheckInput&)> change;
    std::vector<std::pair<int, const char16_t*>> expected;
};

class OutputCheckCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OutputCheckCases, FindExactlyWhatTheSheetHolds)
{
    // Every case starts from a new clean sheet, so a finding can only come from the case's own
    // change.
    OutputCheckInput in = cleanSheet();
    GetParam().change(in);
    QList<OutputFinding> expected;
    for (const auto& [record, text] : GetParam().expected)
        expected.append({record, QString::fromUtf16(text)});
    const QList<OutputFinding> found = checkBeforeOutput(in);
    // Both lists are turned into lines such as "2 No.2：…" and compared whole. This checks number,
    // text, order and the absence of extra findings at once, and a failure prints readable text.
    QStringList foundTexts, expectedTexts;
    for (const OutputFinding& f : found)
        foundTexts << QString::number(f.record) + u' ' + f.text;
    for (const OutputFinding& f : expected)
        expectedTexts << QString::number(f.record) + u' ' + f.text;
    EXPECT_EQ(foundTexts, expectedTexts);
}

// Limits are tested from both sides. Born on 2011/12/16, a person is still 14 on 2026/12/15 and is
// reported; born a day earlier, they are 15 and pass. Born on 1926/12/15 they are 100 and pass, a
// year earlier they are 101 and are reported. Header items and summaries made up of blanks count
// as empty, the full-width space included, while a single real character is enough.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputCheckCases,
    ::testing::Values(
        CheckCase{"CleanSheet", [](OutputCheckInput&) {}, {}},
        CheckCase{"NameLeftAsNewLeavesIt",
                  [](OutputCheckInput& in) { in.name = QStringLiteral(" "); },
                  {{0, u"名前が入力されていません。"}}},
        CheckCase{"StationLeftAsNewLeavesIt",
                  [](OutputCheckInput& in) { in.nearestStation = QStringLiteral(" "); },
                  {{0, u"最寄駅が入力されていません。"}}},
        CheckCase{"EducationLeftAsNewLeavesIt",
                  [](OutputCheckInput& in) { in.lastEducation = QStringLiteral(" "); },
                  {{0, u"最終学歴が入力されていません。"}}},
        CheckCase{"HeaderItemOfOneCharacter",
                  [](OutputCheckInput& in) { in.lastEducation = QStringLiteral("高"); },
                  {}},
        CheckCase{"BirthDateLeftAtToday",
                  [](OutputCheckInput& in) { in.birthDate = kToday; },
                  {{0, u"生年月日が作成した日（2026/12/15）のままです。"}}},
        CheckCase{"BirthDateLeftAtTheDayTheSheetWasMade",
                  [](OutputCheckInput& in) {
                      // The day the sheet was made differs from kToday, so the birth date must be
                      // compared with madeOn as well. The resulting age of 36 is within the limits
                      // and adds no second finding.
                      in.madeOn = QDate(1990, 1, 2);
                      in.birthDate = in.madeOn;
                  },
                  {{0, u"生年月日が作成した日（1990/01/02）のままです。"}}},
        CheckCase{
            "AgeFourteen",
            [](OutputCheckInput& in) { in.birthDate = QDate(2011, 12, 16); },
            {{0, u"生年月日（2011/12/16）から数えた年齢が14歳です。15歳未満になっています。"}}},
        CheckCase{"AgeFifteenToday",
                  [](OutputCheckInput& in) { in.birthDate = QDate(2011, 12, 15); },
                  {}},
        CheckCase{
            "AgeHundred", [](OutputCheckInput& in) { in.birthDate = QDate(1926, 12, 15); }, {}},
        CheckCase{"AgeHundredAndOne",
                  [](OutputCheckInput& in) { in.birthDate = QDate(1925, 12, 15); },
                  {{0, u"生年月日（1925/12/15）から数えた年齢が101歳です。100歳を超えています。"}}},
        CheckCase{"EndBeforeStart",
                  [](OutputCheckInput& in) { in.records[1].endDate = records::dateText(QDate(2019, 3, 31)); },
                  {{2, u"No.2：終了日（2019/03/31）が開始日（2019/04/01）より前です。"}}},
        CheckCase{"EndOnTheStartDay",
                  [](OutputCheckInput& in) { in.records[1].endDate = in.records[1].startDate; },
                  {}},
        CheckCase{"StartInTheFuture",
                  [](OutputCheckInput& in) {
                      // Both dates of this record lie after kToday, yet only the start is
                      // reported: a future start already covers the end.
                      in.records.append(record(QDate(2027, 1, 4), QDate(2027, 3, 31)));
                  },
                  {{4, u"No.4：開始日（2027/01/04）が未来の日付です。"}}},
        CheckCase{"EndInTheFuture",
                  [](OutputCheckInput& in) { in.records[2].endDate = records::dateText(QDate(2026, 12, 16)); },
                  {{3, u"No.3：終了日（2026/12/16）が未来の日付です。"}}},
        CheckCase{"UnreadableDates",
                  [](OutputCheckInput& in) {
                      // The text made from an invalid QDate cannot be read back as a date. Such a
                      // date gets its own finding and is left out of the comparisons, so no
                      // finding about order or about an end before its start follows.
                      in.records[0].startDate = records::dateText(QDate());
                      in.records[2].endDate = records::dateText(QDate());
                  },
                  {{1, u"No.1：開始日が日付として読めません。"},
                   {3, u"No.3：終了日が日付として読めません。"}}},
        CheckCase{"EmptySummary",
                  [](OutputCheckInput& in) { in.records[0].summary = QStringLiteral("　 "); },
                  {{1, u"No.1：概要が入力されていません。"}}},
        CheckCase{"NoRoleWhileTheGroupIsShown",
                  [](OutputCheckInput& in) { in.records[2].roles = {}; },
                  {{3, u"No.3：担当範囲にチェックがありません。"}}},
        CheckCase{"NoRoleWhileTheGroupIsHidden",
                  [](OutputCheckInput& in) {
                      in.records[2].roles = {};
                      // Without this line the record would be reported as in the case above; a
                      // hidden role group switches the role check off.
                      in.roleGroupShown = false;
                  },
                  {}},
        CheckCase{"OutOfOrderOldestFirst",
                  [](OutputCheckInput& in) { std::swap(in.records[1], in.records[2]); },
                  {{3, u"No.3：開始日（2019/04/01）がNo.2の開始日（2021/04/01）より前で、"
                       u"古い順になっていません。"}}},
        CheckCase{"NewestFirst",
                  [](OutputCheckInput& in) { std::reverse(in.records.begin(), in.records.end()); },
                  {}},
        CheckCase{"OutOfOrderNewestFirst",
                  [](OutputCheckInput& in) {
                      // The starts become 2026/01, 2021/04, 2019/04, 2018/04 and 2018/06. The list
                      // runs from new to old, so only the last step, upwards from No.4 to No.5, is
                      // out of order.
                      std::reverse(in.records.begin(), in.records.end());
                      in.records.prepend(record(QDate(2026, 1, 1), QDate(2026, 2, 1)));
                      in.records.append(record(QDate(2018, 6, 1), QDate(2018, 7, 1)));
                  },
                  {{5, u"No.5：開始日（2018/06/01）がNo.4の開始日（2018/04/01）より後で、"
                       u"新しい順になっていません。"}}},
        CheckCase{"HeaderFirstThenRecordsInOrder",
                  [](OutputCheckInput& in) {
                      // The changes are made from the back to the front on purpose: the findings
                      // must follow the sheet, with the header first, then the records by number,
                      // and within No.1 the dates before the roles.
                      in.records[2].summary.clear();
                      in.records[0].roles = {};
                      in.records[0].endDate = records::dateText(QDate(2017, 1, 1));
                      in.name.clear();
                  },
                  {{0, u"名前が入力されていません。"},
                   {1, u"No.1：終了日（2017/01/01）が開始日（2018/04/01）より前です。"},
                   {1, u"No.1：担当範囲にチェックがありません。"},
                   {3, u"No.3：概要が入力されていません。"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Thousands of careless records give a list one can read: the first findings in order, then
// one line that counts the rest.
TEST(OutputChecks, ListAtMostTheFirstThousandFindingsAndCountTheRest)
{
    // The empty name gives one finding and the 1200 empty summaries one each, 1201 in all. The
    // first 1000 are listed and the closing line counts the other 201.
    OutputCheckInput in = cleanSheet();
    in.name.clear();
    in.records.clear();
    for (int i = 0; i < 1200; ++i)
        in.records.append(record(QDate(2018, 4, 1), QDate(2019, 3, 31), QString()));
    const QList<OutputFinding> found = checkBeforeOutput(in);
    ASSERT_EQ(found.size(), kMostFindings + 1);
    EXPECT_EQ(found.at(0).text, QStringLiteral("名前が入力されていません。"));
    EXPECT_EQ(found.at(1).text, QStringLiteral("No.1：概要が入力されていません。"));
    // Index 0 holds the header's finding, so index k holds that of record k, and the last one
    // listed, at 999, belongs to record 999.
    EXPECT_EQ(found.at(kMostFindings - 1).record, 999);
    // The counting line belongs to no record and therefore carries 0, like a finding of the
    // header.
    EXPECT_EQ(found.last().record, 0);
    EXPECT_EQ(found.last().text,
              QStringLiteral("ほかに201件の点があります（表示は最初の1,000件までです）。"));

    // With 999 records and the empty name there are exactly 1000 findings: the list is full, but
    // no counting line may be added.
    in.records.resize(kMostFindings - 1);
    EXPECT_EQ(checkBeforeOutput(in).size(), kMostFindings);
}

TEST(OutputChecks, CountsCompletedYears)
{
    // The day before the birthday still counts the old age; the birthday itself counts the new
    // one.
    EXPECT_EQ(ageOn(QDate(1976, 6, 19), QDate(2026, 6, 18)), 49);
    EXPECT_EQ(ageOn(QDate(1976, 6, 19), QDate(2026, 6, 19)), 50);
    // Someone born on 29 February has not completed the year on 28 February of a common year.
    EXPECT_EQ(ageOn(QDate(2000, 2, 29), QDate(2001, 2, 28)), 0);
}

} // namespace
