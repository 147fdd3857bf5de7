/*
 * Runs the labelled import on three generated workbooks and compares its results: sheet fields,
 * origin cells, records, role labels and leftovers. The suite setup runs a Python script once to
 * fill a shared temporary directory, and each test then reads one workbook from it and only looks
 * at the outcome. Small helpers turn UTF-16 literals and dates into the types the import returns,
 * so a whole list can be compared in one expectation. One fixed date serves both as the base
 * sheet's date and as the import's current day, which keeps the results independent of the clock.
 */
#include "TestSupport.h"
#include "formats/RecordTable.h"
#include "sheet/SheetFile.h"
#include "sheetimport/LabelledImport.h"
#include "workbook/WorkbookReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vitaro::sheetimport {
namespace {

// A project still running is expected to end on this day, and a birth date the workbook does not
// give is expected to equal it.
const QDate kToday(2024, 6, 15);

// No length is passed, so fromUtf16 reads up to the terminating zero; the text must be a
// terminated literal.
QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The day defaults to the first, so a start is written month(2019, 4), while an end names its last
// day, as in month(2021, 3, 31).
QString month(int year, int m, int day = 1)
{
    return records::dateText(QDate(year, m, day));
}

Leftover leftover(const char16_t* cell, const char16_t* text, const char16_t* why)
{
    return {q(cell), q(text), q(why)};
}

// The roles are zero-based positions: {1, 2, 3} marks the second to fourth role, which the first
// workbook labels 基本設計, 詳細設計 and 製造. Positions not listed keep the Record's default.
Record record(QString start, QString end, const char16_t* summary, const char16_t* details,
              const char16_t* environment, const char16_t* language,
              std::initializer_list<int> roles)
{
    Record r;
    r.startDate = std::move(start);
    r.endDate = std::move(end);
    r.summary = q(summary);
    r.details = q(details);
    r.environment = q(environment);
    r.language = q(language);
    for (const int k : roles)
        r.roles[std::size_t(k)] = true;
    return r;
}

// The workbooks make_templates.py builds, written once for all the tests and read with the
// workbook reader, as the import command reads a user's file.
class LabelledTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory must exist before the script runs, since its path is the script's second
        // argument. If the script fails, its error output becomes the failure message.
        dir_ = std::make_unique<test::TempDir>();
        QByteArray out, err;
        const int code =
            test::run(QStringLiteral(VITARO_TEMPLATES_PYTHON),
                      {QStringLiteral(VITARO_TEMPLATES_SCRIPT), dir_->path()}, &out, &err);
        ASSERT_EQ(code, 0) << err.toStdString();
    }
    // Destroys the directory object after the suite's last test instead of leaving it to static
    // destruction at exit.
    static void TearDownTestSuite() { dir_.reset(); }

    // Each call reads the workbook afresh and imports it over a new base sheet, so the tests share
    // no result and can run in any order.
    static ImportedSheet imported(const char* name)
    {
        const workbook::Workbook book = workbook::read(dir_->file(QString::fromLatin1(name)));
        return importLabelled(book, sheetfile::newSheet(kToday), kToday);
    }

    // The fields not listed in found keep New's values and have no cell.
    static void expectUntouched(const ImportedSheet& got, std::initializer_list<Field> found)
    {
        // Walks every field number below kFieldCount, so the caller lists only the fields it
        // expects to be found. The check here is on the origins; a test that also cares about a
        // kept value compares it with the base sheet itself.
        for (int f = 0; f < kFieldCount; ++f) {
            if (std::find(found.begin(), found.end(), Field(f)) == found.end()) {
                EXPECT_TRUE(got.origins[std::size_t(f)].isEmpty()) << "field " << f;
            }
        }
    }

    static std::unique_ptr<test::TempDir> dir_;
};

std::unique_ptr<test::TempDir> LabelledTemplates::dir_;

TEST_F(LabelledTemplates, MergedFormWithEraDatesAndPhasesUnderAHeading)
{
    const ImportedSheet got = imported("form_grid.xlsx");
    // Made with the same date as the base inside imported(), so equal skills and work history
    // below show that the import left both alone.
    const Sheet base = sheetfile::newSheet(kToday);
    const Sheet& s = got.sheet;
    EXPECT_EQ(got.shape, ImportedSheet::Shape::Labelled);
    EXPECT_EQ(s.title, q(u"技術経歴書"));
    EXPECT_EQ(s.name, q(u"山田　太郎"));
    EXPECT_EQ(s.sex, q(u"男"));
    EXPECT_EQ(s.birthDate, QDate(1990, 5, 15));
    EXPECT_EQ(s.nearestStation, q(u"JR山手線 渋谷駅"));
    EXPECT_EQ(s.lastEducation, q(u"○○大学 工学部 卒業"));
    EXPECT_EQ(s.address, q(u"東京都渋谷区")); // the reading of the phonetic run left out
    // Lines within one imported text are expected to be joined by CR LF, here and in the record
    // details.
    EXPECT_EQ(s.qualifications, q(u"基本情報技術者（2015年）\r\n応用情報技術者（2017年）"));
    EXPECT_EQ(s.selfPresentation,
              q(u"設計から試験まで一貫して担当できます。\r\n後輩の指導も得意です。"));
    EXPECT_EQ(s.skills, base.skills);
    EXPECT_EQ(s.workHistory, base.workHistory);

    // An origin is the sheet's name, an exclamation mark and the cell's address. These are the
    // same nine fields passed to expectUntouched below, so a change to one list needs the same
    // change to the other.
    const std::array<std::pair<Field, const char16_t*>, 9> cells{{
        {Field::Title, u"スキルシート!B1"},
        {Field::Name, u"スキルシート!G4"},
        {Field::Sex, u"スキルシート!V3"},
        {Field::BirthDate, u"スキルシート!V4"},
        {Field::NearestStation, u"スキルシート!G5"},
        {Field::LastEducation, u"スキルシート!V5"},
        {Field::Address, u"スキルシート!G6"},
        {Field::Qualifications, u"スキルシート!G9"},
        {Field::SelfPresentation, u"スキルシート!B13"},
    }};
    for (const auto& [field, cell] : cells)
        EXPECT_EQ(got.origin(field), q(cell)) << int(field);
    expectUntouched(got, {Field::Title, Field::Name, Field::Sex, Field::BirthDate,
                          Field::NearestStation, Field::LastEducation, Field::Address,
                          Field::Qualifications, Field::SelfPresentation});

    // Comparing the lists fixes the number and order of the projects too. The first project ends
    // on the last day of its closing month, the second on kToday.
    EXPECT_EQ(got.records,
              (QList<ImportedRecord>{
                  {record(month(2019, 4), month(2021, 3, 31), u"販売管理システムの開発",
                          u"受注・出荷画面の設計と実装\r\n帳票出力", u"Linux、Oracle", u"Java",
                          {1, 2, 3}),
                   q(u"スキルシート!B19")},
                  {record(month(2021, 4), records::dateText(kToday), u"在庫管理システム保守",
                          u"障害対応", u"Windows Server、SQL Server", u"C#", {4, 5}),
                   q(u"スキルシート!B22")}}));
    // Six initialisers leave the last two strings of the array null, and a null QString equals an
    // empty one, so the two unused labels must be empty.
    EXPECT_EQ(s.roleLabels, (std::array<QString, 8>{q(u"要件定義"), q(u"基本設計"), q(u"詳細設計"),
                                                    q(u"製造"), q(u"試験"), q(u"運用保守")}));
    // Text with no field to go to must come back with its cell and the reason, so that nothing the
    // user wrote is dropped silently.
    EXPECT_EQ(got.leftovers, (QList<Leftover>{leftover(u"スキルシート!G3", u"ヤマダ　タロウ",
                                                       u"シートにふりがなの欄がありません"),
                                              leftover(u"スキルシート!G7", u"60万円",
                                                       u"「希望単価」を入れる欄がありません")}));
}

TEST_F(LabelledTemplates, SerialDatesIn1904AndNinePhases)
{
    const ImportedSheet got = imported("serial_1904.xlsx");
    const Sheet& s = got.sheet;
    EXPECT_EQ(s.title, q(u"スキルシート"));
    EXPECT_EQ(s.name, q(u"佐藤 花子"));
    EXPECT_EQ(s.sex, q(u"女"));
    EXPECT_EQ(s.birthDate, kToday); // New's, as the sheet gives only an age
    EXPECT_EQ(s.nearestStation, q(u"東急東横線 自由が丘駅"));
    EXPECT_EQ(s.lastEducation, q(u"△△専門学校 卒業"));
    EXPECT_EQ(s.skills, q(u"Java / Spring Boot\r\nAWS 設計・構築"));
    EXPECT_EQ(got.origin(Field::Name), q(u"業務経歴!B3"));
    EXPECT_EQ(got.origin(Field::Skills), q(u"業務経歴!B5"));
    expectUntouched(got, {Field::Title, Field::Name, Field::Sex, Field::NearestStation,
                          Field::LastEducation, Field::Skills});

    // Role 7 is the last of the eight positions, 運用 in the labels below. The second project has no
    // details, which gives an empty text and not a missing record.
    EXPECT_EQ(got.records,
              (QList<ImportedRecord>{{record(month(2020, 10), month(2022, 3, 31), u"ECサイト構築",
                                             u"決済機能の追加開発", u"AWS EC2", u"Python", {0, 3}),
                                      q(u"業務経歴!A9")},
                                     {record(month(2022, 4), records::dateText(kToday),
                                             u"社内基盤の運用", u"", u"GCP", u"Go", {1, 7}),
                                      q(u"業務経歴!A11")}}));
    // The workbook has nine phases for eight labels: the first eight fill them in order, and the
    // ninth, 保守, is expected among the leftovers at O9.
    EXPECT_EQ(s.roleLabels, (std::array<QString, 8>{q(u"要件定義"), q(u"基本設計"), q(u"詳細設計"),
                                                    q(u"製造"), q(u"単体テスト"), q(u"結合テスト"),
                                                    q(u"総合テスト"), q(u"運用")}));
    // The last entry concerns a whole sheet, so its place is the bare sheet name without a cell
    // address.
    EXPECT_EQ(
        got.leftovers,
        (QList<Leftover>{leftover(u"業務経歴!J3", u"34", u"年齢だけで生年月日がありません"),
                         leftover(u"業務経歴!O9", u"保守", u"工程は8つまでしか入りません"),
                         leftover(u"業務経歴!P9", u"リーダー", u"「備考」を入れる欄がありません"),
                         leftover(u"記入例", u"記入例", u"読める項目のないシートです")}));
}

TEST_F(LabelledTemplates, PeriodsOverTwoRowsWithoutNumbers)
{
    const ImportedSheet got = imported("two_row_period.xlsx");
    const Sheet& s = got.sheet;
    EXPECT_EQ(s.title, q(u"職務経歴書"));
    EXPECT_EQ(s.name, q(u"鈴木 一郎"));
    EXPECT_EQ(s.birthDate, QDate(1980, 1, 20));
    EXPECT_EQ(s.address, q(u"神奈川県横浜市"));
    EXPECT_EQ(s.workHistory, q(u"2005年 SIerに入社。\r\n2015年よりフリーランス。"));
    EXPECT_EQ(got.origin(Field::BirthDate), q(u"Sheet1!G3"));
    EXPECT_EQ(got.origin(Field::WorkHistory), q(u"Sheet1!A6"));
    expectUntouched(
        got, {Field::Title, Field::Name, Field::BirthDate, Field::Address, Field::WorkHistory});

    // The third project's period reads 未定, which is no date: the project is still kept, with both
    // dates empty, and the text is reported as a leftover from the same cell, A16.
    EXPECT_EQ(got.records,
              (QList<ImportedRecord>{
                  {record(month(2018, 10), month(2019, 3, 31), u"保険会社 契約管理システム移行",
                          u"COBOL資産の移行", u"z/OS", u"COBOL", {}),
                   q(u"Sheet1!A10")},
                  {record(month(2019, 4), records::dateText(kToday), u"証券会社 基盤更改", u"",
                          u"Windows", u"C#", {}),
                   q(u"Sheet1!A13")},
                  {record({}, {}, u"社内ツール", u"", u"", u"", {}), q(u"Sheet1!A16")}}));
    // No project here has a role marked, and the labels must stay those of a new sheet.
    EXPECT_EQ(s.roleLabels, sheetfile::newSheet(kToday).roleLabels);
    // A value without a field is reported once for each project that has it, so 役割 appears for
    // both H10 and H13.
    EXPECT_EQ(got.leftovers,
              (QList<Leftover>{leftover(u"Sheet1!H10", u"PG", u"「役割」を入れる欄がありません"),
                               leftover(u"Sheet1!H13", u"SE", u"「役割」を入れる欄がありません"),
                               leftover(u"Sheet1!A16", u"未定", u"日付として読めません")}));
}

} // namespace
} // namespace vitaro::sheetimport
