// The copies an output makes of the sheet: records chosen, the person hidden, terms replaced,
// and what the leak scan finds in an anonymised copy.

#include "TestSupport.h"
#include "service/LeakScan.h"
#include "service/OutputProfiles.h"
#include "service/TailoredCopy.h"
#include "sheet/SheetFile.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace vitaro {
namespace {

// The literals are UTF-8 bytes and must be decoded before they can be compared with a QString.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(TermReplacer, MatchesWholeTermsAfterNfkcAndCaseFoldingLongestFirst)
{
    // The short bank name comes before the longer one that contains it, so list order cannot
    // explain the longer match winning. The empty term must be ignored, since it would otherwise
    // match in the empty and unrelated texts below.
    const TermReplacer replace({{u8("ABC銀行"), u8("大手銀行")},
                                {u8("株式会社ABC銀行"), u8("大手都市銀行")},
                                {u8("xyz"), u8("某社")},
                                {u8("𠮷野"), u8("某店")},
                                {u8(""), u8("never")}});
    // Folding can change the length of a text, so a match has to be mapped back to the right span
    // of the given one. 𠮷 takes two UTF-16 units, yet 𠮷野家 must lose exactly 𠮷野 and keep 家.
    struct Case {
        const char* given;
        const char* expected;
    } cases[] = {
        {"ABC銀行の勘定系", "大手銀行の勘定系"},
        {"ＡＢＣ銀行の勘定系", "大手銀行の勘定系"},            // full-width letters
        {"abc銀行とAbc銀行", "大手銀行と大手銀行"},             // case
        {"株式会社ABC銀行向け", "大手都市銀行向け"},            // the longer term wins
        {"株式会社ＡＢＣ銀行向け", "大手都市銀行向け"},
        {"XYZ、xyz、ｘｙｚ", "某社、某社、某社"},
        {"𠮷野家", "某店家"},                                  // outside the BMP
        {"A\r\nBC銀行", "A\r\nBC銀行"},                         // a line break is no part of a term
        {"", ""},
        {"関係のない文", "関係のない文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replace.apply(u8(c.given)), u8(c.expected)) << c.given;
    // Half a compatibility character is not a match: ㈱ is "(株)" only as a whole.
    const TermReplacer bracket({{u8("株"), u8("X")}});
    // ㈱ comes out as ㈱ and not as "(株)": the folded form serves the search, while unmatched text
    // is copied as given.
    EXPECT_EQ(bracket.apply(u8("㈱と株")), u8("㈱とX"));
}

TEST(TailoredCopy, InitialsDecadesAndAges)
{
    EXPECT_EQ(proposedInitials(u8("Taro Yamada")), u8("T.Y."));
    // Full-width letters and the ideographic space count as plain ones. Initials keep the written
    // order, so the surname comes first here and last in the line above.
    EXPECT_EQ(proposedInitials(u8("ｙａｍａｄａ　ｔａｒｏ")), u8("Y.T."));
    // Kanji do not show their reading, so nothing is proposed. QString() equals an empty string
    // too, so a null result and an empty one both pass.
    EXPECT_EQ(proposedInitials(u8("山田 太郎")), QString());
    EXPECT_EQ(proposedInitials(u8("")), QString());
    // The position within the decade picks the wording: 30 is early, 35 is the middle and 49 is
    // late.
    EXPECT_EQ(decadeText(30), u8("30代前半"));
    EXPECT_EQ(decadeText(35), u8("30代半ば"));
    EXPECT_EQ(decadeText(49), u8("40代後半"));
}

// The work history names a 株式会社 on purpose: the replacement test needs it, and the leak test has
// to clear it.
Sheet person()
{
    Sheet s = sheetfile::initialSheet();
    s.title = u8("職務経歴書");
    s.name = u8("山田 太郎");
    s.birthDate = QDate(1986, 3, 1);
    s.sex = u8("男");
    s.address = u8("東京都千代田区丸の内1-1");
    s.nearestStation = u8("東京駅");
    s.lastEducation = u8("東京大学");
    s.workHistory = u8("株式会社ABC銀行 入社");
    return s;
}

// The details use full-width letters, so a replacement term typed in ASCII reaches them only
// through folding.
Record ending(const char* start, const char* end, const char* summary)
{
    Record r;
    r.startDate = u8(start);
    r.endDate = u8(end);
    r.summary = u8(summary);
    r.details = u8("ＡＢＣ銀行の勘定系");
    return r;
}

TEST(TailoredCopy, ChoosesRecordsAndHidesThePerson)
{
    // A fixed day keeps the ages and the window of recent years independent of the clock.
    const QDate today(2026, 12, 16);
    const QList<Record> records = {ending("2024/04/01/", "2026/03/31/", "一"),
                                   ending("2020/04/01/", "2022/11/30/", "二"),
                                   ending("2010/04/01/", "2012/03/31/", "三")};
    OutputSettings listed;
    listed.records = OutputSettings::Records::Listed;
    // Record numbers count from 1. There is no ninth record, and 9 is passed over without an
    // error, which leaves two.
    listed.listed = {1, 3, 9};
    TailoredCopy copy = tailorCopy(person(), records, listed, today);
    ASSERT_EQ(copy.records.size(), 2);
    EXPECT_EQ(copy.records[1].summary, u8("三"));
    // The numbers run parallel to the copied records and keep their positions in the full sheet,
    // so the second copy is still number 3.
    EXPECT_EQ(copy.numbers, (QList<int>{1, 3}));
    EXPECT_EQ(copy.sheet.name, u8("山田 太郎")) << "not anonymised";

    OutputSettings recent;
    recent.records = OutputSettings::Records::Recent;
    // Five years before the fixed day is 2021-12-16. The second record began in 2020 but ended on
    // 2022-11-30, so it stays; the third ended in 2012 and goes. The end date decides.
    recent.sinceYears = 5;
    copy = tailorCopy(person(), records, recent, today);
    ASSERT_EQ(copy.records.size(), 2);
    EXPECT_EQ(copy.records[1].summary, u8("二"));

    OutputSettings anonymous;
    anonymous.anonymous = true;
    anonymous.initials = u8("Y.T.");
    anonymous.age = OutputSettings::Age::Decade;
    anonymous.showSex = false;
    anonymous.station = u8("JR中央線沿線");
    // In the work history the longer term has to win, or 株式会社 would be left standing in front of
    // the replacement.
    anonymous.replacements = {{u8("株式会社ABC銀行"), u8("大手銀行")}, {u8("ABC銀行"), u8("大手銀行")}};
    copy = tailorCopy(person(), records, anonymous, today);
    EXPECT_EQ(copy.sheet.name, u8("Y.T."));
    // A birth date of 1986-03-01 gives 40 on the fixed day, hence the early forties.
    EXPECT_EQ(copy.ageText, u8("40代前半"));
    EXPECT_TRUE(copy.sheet.address.isEmpty());
    EXPECT_TRUE(copy.sheet.sex.isEmpty());
    EXPECT_FALSE(copy.showSex);
    EXPECT_EQ(copy.sheet.nearestStation, u8("JR中央線沿線"));
    EXPECT_EQ(copy.sheet.lastEducation, u8("東京大学")) << "kept unless replaced";
    EXPECT_EQ(copy.sheet.workHistory, u8("大手銀行 入社"));
    EXPECT_EQ(copy.records[0].details, u8("大手銀行の勘定系"));
    // The real name is passed separately because the copy now holds only the initials.
    EXPECT_TRUE(scanForLeaks(copy, u8("山田 太郎")).isEmpty());
}

// A leaking text must give exactly one finding even where several patterns fit: the full name is
// not reported again as the surname, and two company forms in one text share a finding.
TEST(LeakScan, FindsEachKindOfLeakAndNothingInACleanCopy)
{
    struct Case {
        const char* text;
        const char* found; // in the finding's text; empty: no finding
    } cases[] = {
        {"山田 太郎として参加", "名前（山田 太郎）"},
        {"山田が担当", "名前（山田）"},
        {"連絡先 03-1234-5678", "電話番号"},
        {"０９０－１２３４－５６７８", "電話番号"},
        {"taro@example.co.jp まで", "メールアドレス"},
        {"〒123-4567 東京都", "郵便番号"},
        {"https://example.com/cv", "Webアドレス"},
        {"㈱ABC の案件", "会社名の表記（(株)）"},
        {"有限会社ABC", "会社名の表記（有限会社）"},
        {"Example Inc. と Acme Co., Ltd.", "会社名の表記"},
        {"大手銀行の勘定系 2019-2021 30%短縮", ""},
    };
    for (const Case& c : cases) {
        Sheet s = person();
        // The company form in the work history would add a finding of its own and break the count
        // of one.
        s.workHistory.clear();
        TailoredCopy copy;
        copy.sheet = s;
        copy.sheet.name = u8("Y.T.");
        copy.anonymous = true;
        Record r;
        r.details = u8(c.text);
        copy.records = {r};
        // The number 4 differs from the record's index in the copy, which shows that findings take
        // their number from this list.
        copy.numbers = {4};
        const QList<OutputFinding> found = scanForLeaks(copy, u8("山田 太郎"));
        // Year ranges such as 2019-2021 and percentages must not pass for telephone numbers.
        if (*c.found == 0) {
            EXPECT_TRUE(found.isEmpty()) << c.text << ": " << found.value(0).text.toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << c.text;
        EXPECT_TRUE(found[0].text.contains(u8(c.found))) << found[0].text.toStdString();
        EXPECT_TRUE(found[0].text.startsWith(u8("No.4："))) << "the sheet's own number";
        EXPECT_EQ(found[0].record, 4);
    }
}

TEST(OutputSettings, RecordListsAndReplacementsAreParsedOrRefused)
{
    EXPECT_EQ(parseRecordList(u8("1,3-5"), nullptr), (QList<int>{1, 3, 4, 5}));
    // Spaces are dropped and the result is sorted without repeats: 5, 2, 3, 3 becomes 2, 3, 5.
    EXPECT_EQ(parseRecordList(u8(" 5 , 2-3,3"), nullptr), (QList<int>{2, 3, 5}));
    // Malformed lists are refused as a whole, not repaired, and the reason has to show the user a
    // valid example.
    for (const char* bad : {"", "0", "3-1", "a", "1,,2", "1-2-3", "-4"}) {
        QString why;
        EXPECT_FALSE(parseRecordList(u8(bad), &why)) << bad;
        EXPECT_TRUE(why.contains(u8("例: 1,3-5"))) << bad;
    }
    // The split is at the first equals sign, so a replacement may contain more of them but a term
    // may not.
    EXPECT_EQ(parseReplacement(u8("A=B=C")), std::pair(u8("A"), u8("B=C")));
    EXPECT_EQ(parseReplacement(u8("A=")), std::pair(u8("A"), QString()));
    EXPECT_FALSE(parseReplacement(u8("=B")));
    EXPECT_FALSE(parseReplacement(u8("AB")));
}

// Profiles live in the user's settings: the two to begin with, any saved, each document's last.
TEST(OutputProfiles, AreKeptInTheSettingsWithEachDocumentsLast)
{
    test::TempDir tmp;
    const QString ini = tmp.file(QStringLiteral("vitaro.conf"));
    {
        // This block ends the first QSettings, whose destructor writes out pending changes, before
        // the file is opened again. The profiles object points to the store, so it is declared
        // after it and destroyed before it.
        QSettings store(ini, QSettings::IniFormat);
        OutputProfiles profiles(&store);
        EXPECT_EQ(profiles.names(), (QStringList{u8("本人用"), u8("匿名提出用")}));
        EXPECT_TRUE(profiles.profile(u8("匿名提出用")).settings.anonymous);
        EXPECT_EQ(profiles.profile(u8("匿名提出用")).choice.layout, OutputLayout::Submission);
        EXPECT_EQ(profiles.lastFor(u8("/a.vtr")), u8("本人用"));
        OutputProfile agency;
        agency.name = u8("A社向け");
        agency.choice = {OutputLayout::Submission, true};
        agency.settings.records = OutputSettings::Records::Listed;
        agency.settings.listed = {1, 4};
        agency.settings.anonymous = true;
        agency.settings.initials = u8("Y.T.");
        agency.settings.age = OutputSettings::Age::Decade;
        agency.settings.showSex = false;
        agency.settings.station = u8("JR中央線沿線");
        // The equals sign inside the replacement must come back unchanged from the settings file.
        agency.settings.replacements = {{u8("ABC銀行"), u8("大手=銀行")}};
        profiles.save(agency);
        profiles.noteUsed(u8("/a.vtr"), u8("A社向け"));
        profiles.noteUsed(u8("/b.vtr"), u8("匿名提出用"));
    }
    QSettings store(ini, QSettings::IniFormat);
    const OutputProfiles reread(&store);
    EXPECT_EQ(reread.names(), (QStringList{u8("本人用"), u8("匿名提出用"), u8("A社向け")}));
    const OutputProfile agency = reread.profile(u8("A社向け"));
    EXPECT_EQ(agency.choice, (OutputChoice{OutputLayout::Submission, true}));
    EXPECT_EQ(agency.settings.listed, (QList<int>{1, 4}));
    EXPECT_EQ(agency.settings.age, OutputSettings::Age::Decade);
    EXPECT_FALSE(agency.settings.showSex);
    EXPECT_EQ(agency.settings.station, u8("JR中央線沿線"));
    EXPECT_EQ(agency.settings.replacements, (QList<std::pair<QString, QString>>{{u8("ABC銀行"), u8("大手=銀行")}}));
    EXPECT_EQ(reread.lastFor(u8("/a.vtr")), u8("A社向け"));
    EXPECT_EQ(reread.lastFor(u8("/b.vtr")), u8("匿名提出用"));
    // An unknown name yields the first built-in profile, so a caller that must detect this has to
    // compare the returned name.
    EXPECT_EQ(reread.profile(u8("ない")).name, u8("本人用"));
}

} // namespace
} // namespace vitaro
