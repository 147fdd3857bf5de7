/*
 * Checks the import of résumé workbooks whose values are found by their labels. Each test builds a
 * workbook in memory, runs importLabelled on it, mostly through importOf, and compares what comes
 * back: the filled sheet, the cell each field was read from, the project records, and the
 * leftovers with their reasons. A text that finds no place is expected among the leftovers, so
 * comparing that whole list also shows what was quietly accepted. Fields that are not found keep
 * the values of the base sheet passed in.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "WorkbookBuilder.h"
#include "formats/RecordTable.h"
#include "sheet/SheetFile.h"
#include "sheetimport/LabelledImport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vitaro::sheetimport {
namespace {

using test::bookOf;
using test::SheetBuilder;

// Serves as the day of the base sheet and as the meaning of 「現在」. New's birth date is this day
// too, so a birth date equal to kToday means that none was imported.
const QDate kToday(2024, 6, 15);

ImportedSheet importOf(const workbook::Workbook& book)
{
    return importLabelled(book, sheetfile::newSheet(kToday), kToday);
}

// The cell is written with its sheet, as "S!B2", or as the sheet's name alone when the whole sheet
// is meant. Leftovers are compared in full, so a changed wording of a reason fails the tests.
Leftover leftover(const char16_t* cell, const char16_t* text, const char16_t* why)
{
    return {QString::fromUtf16(cell), QString::fromUtf16(text), QString::fromUtf16(why)};
}

QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Records hold dates as text, so the expected value goes through the same records::dateText
// instead of repeating the format here.
QString date(int y, int m, int d)
{
    return records::dateText(QDate(y, m, d));
}

// A form's header: labels with blanks, colons and full-width letters, merged label cells
// whose value lies past the merge, a value below its label, and the items the sheet has no
// place for.
TEST(LabelledHeader, FieldsByTheirLabelsWithTheirCells)
{
    const workbook::Workbook book = bookOf({SheetBuilder(u"経歴")
                                                .text("B1:H1", u"技 術 経 歴 書")
                                                .text("B3:C3", u"フリガナ")
                                                .text("D3:H3", u"ヤマダ　タロウ")
                                                .text("B4:C4", u"氏　名：")
                                                .text("D4:H4", u"山田　太郎")
                                                .text("J4:K4", u"性別")
                                                .text("L4", u"男性")
                                                .text("B5:C5", u"生年月日")
                                                .text("D5:H5", u"昭和60年4月1日（39歳）")
                                                .text("J5:K5", u"年齢")
                                                .text("L5", u"39")
                                                .text("B6:C6", u"最寄り駅")
                                                .text("D6:H6", u"JR山手線 渋谷駅")
                                                .text("B7:C7", u"現住所")
                                                .text("D7", u"東京都渋谷区")
                                                .text("B8:C8", u"最終学歴")
                                                .text("B9:H9", u"東京工業大学 工学部 卒業")
                                                .text("J8", u"希望単価")
                                                .text("L8", u"60万円")
                                                .build()});
    const ImportedSheet imported = importOf(book);

    EXPECT_EQ(imported.shape, ImportedSheet::Shape::Labelled);
    const Sheet& s = imported.sheet;
    EXPECT_EQ(s.title, q(u"技 術 経 歴 書"));
    EXPECT_EQ(s.name, q(u"山田　太郎"));
    // 男性 is reduced to the form the sheet uses.
    EXPECT_EQ(s.sex, q(u"男"));
    EXPECT_EQ(s.birthDate, QDate(1985, 4, 1));
    EXPECT_EQ(s.nearestStation, q(u"JR山手線 渋谷駅"));
    EXPECT_EQ(s.address, q(u"東京都渋谷区"));
    EXPECT_EQ(s.lastEducation, q(u"東京工業大学 工学部 卒業"));

    // An origin names the cell of the value, not of its label. For a merged value that is the
    // first cell, so the name in D4:H4 gives D4.
    EXPECT_EQ(imported.origin(Field::Title), q(u"経歴!B1"));
    EXPECT_EQ(imported.origin(Field::Name), q(u"経歴!D4"));
    EXPECT_EQ(imported.origin(Field::Sex), q(u"経歴!L4"));
    EXPECT_EQ(imported.origin(Field::BirthDate), q(u"経歴!D5"));
    EXPECT_EQ(imported.origin(Field::NearestStation), q(u"経歴!D6"));
    EXPECT_EQ(imported.origin(Field::Address), q(u"経歴!D7"));
    EXPECT_EQ(imported.origin(Field::LastEducation), q(u"経歴!B9"));
    // An empty origin marks a field that the import did not find.
    EXPECT_TRUE(imported.origin(Field::Qualifications).isEmpty());

    // The age agrees with a birth date and is no leftover.
    EXPECT_EQ(imported.leftovers,
              (QList<Leftover>{
                  leftover(u"経歴!D3", u"ヤマダ　タロウ", u"シートにふりがなの欄がありません"),
                  leftover(u"経歴!L8", u"60万円", u"「希望単価」を入れる欄がありません")}));
    EXPECT_TRUE(imported.records.isEmpty());
}

// What the import does not find stays as New left it.
TEST(LabelledHeader, StartsFromTheBaseSheet)
{
    Sheet base = sheetfile::newSheet(kToday);
    // Differs from New's value, so the comparison below would show an import that started from a
    // fresh sheet instead of the base.
    base.skills = QStringLiteral("from before");
    const ImportedSheet imported = importLabelled(
        bookOf({SheetBuilder(u"S").text("A1", u"氏名").text("B1", u"佐藤").build()}), base, kToday);
    const Sheet& s = imported.sheet;
    EXPECT_EQ(s.name, QStringLiteral("佐藤"));
    // Gathers the fields that must not change, leaving out the name. A field added to Sheet is
    // checked here only once it is added to this list.
    const auto rest = [](const Sheet& t) {
        return std::tuple(t.title, t.birthDate, t.sex, t.address, t.nearestStation, t.lastEducation,
                          t.qualifications, t.skills, t.selfPresentation, t.workHistory,
                          t.tabCaptions, t.fieldNames, t.roleLabels, t.roleGroupTitle,
                          t.roleGroupShown);
    };
    EXPECT_EQ(rest(s), rest(base));
    EXPECT_TRUE(imported.leftovers.isEmpty());
}

TEST(LabelledHeader, AgeWithoutBirthDateIsLeftOver)
{
    // The age is a number cell; its leftover carries the text "41" that the builder made from it.
    const ImportedSheet imported = importOf(bookOf({SheetBuilder(u"S")
                                                        .text("A1", u"氏名")
                                                        .text("B1", u"佐藤")
                                                        .text("A2", u"年齢")
                                                        .number("B2", 41)
                                                        .build()}));
    // Still the base sheet's day: no birth year is worked out from the age.
    EXPECT_EQ(imported.sheet.birthDate, kToday);
    EXPECT_EQ(imported.leftovers,
              QList<Leftover>{leftover(u"S!B2", u"41", u"年齢だけで生年月日がありません")});
}

// A birth date as a serial date cell, in either date system, and values that are no date
// or no sex.
TEST(LabelledHeader, BirthDateCellsAndUnreadableValues)
{
    for (const bool date1904 : {false, true}) {
        // The 1904 system starts 1462 days later, so the same day has the smaller serial there:
        // 31138 - 1462 = 29676.
        const double serial = date1904 ? 31138 - 1462 : 31138; // 1985-04-01
        // The value is in C1 with B1 absent, so the search has to pass over the gap to the right
        // of the label.
        const ImportedSheet imported = importOf(
            bookOf({SheetBuilder(u"S").text("A1", u"生年月日").number("C1", serial, true).build()},
                   date1904));
        EXPECT_EQ(imported.sheet.birthDate, QDate(1985, 4, 1)) << date1904;
        EXPECT_EQ(imported.origin(Field::BirthDate), q(u"S!C1"));
    }
    // Values that cannot be read leave the field as it was, with no origin, and are handed over as
    // written instead of being dropped.
    const ImportedSheet imported = importOf(bookOf({SheetBuilder(u"S")
                                                        .text("A1", u"生年月日")
                                                        .text("B1", u"非公開")
                                                        .text("A2", u"性別")
                                                        .text("B2", u"その他")
                                                        .build()}));
    EXPECT_TRUE(imported.origin(Field::BirthDate).isEmpty());
    EXPECT_TRUE(imported.origin(Field::Sex).isEmpty());
    EXPECT_EQ(imported.sheet.sex, QString());
    EXPECT_EQ(imported.leftovers,
              (QList<Leftover>{leftover(u"S!B1", u"非公開", u"日付として読めません"),
                               leftover(u"S!B2", u"その他", u"性別として読めません")}));
}

// Texts of several lines: the cells right of the label and the rows below, one line each,
// up to the next label; a cell's own line breaks kept; a second label for the same field is
// left over.
TEST(LabelledHeader, TextsOfSeveralLines)
{
    // 資格 owns the columns from B up to the next label in F1, and the rows down to the label in A5.
    // That is why G2 goes to 得意分野 and not to the qualifications. B2 and C2 share a row and so form
    // one line, with the serial 43556 written out as 2019/04/01.
    const ImportedSheet imported = importOf(bookOf(
        {SheetBuilder(u"S")
             .text("A1", u"資格")
             .text("C1", u"基本情報技術者")
             .text("F1", u"得意分野")
             .text("G1", u"Java")
             .number("B2", 43556, true)
             .text("C2", u"応用情報技術者")
             .text("C3", u"TOEIC 800点")
             .text("G2", u"Linux")
             .text("A5:F5", u"自己PR")
             .text("A6:F9", u"設計から試験まで一貫して担当できます。\n後輩の指導も得意です。")
             .text("A11", u"アピール")
             .text("B11", u"二つ目")
             .build()}));
    EXPECT_EQ(imported.sheet.qualifications,
              q(u"基本情報技術者\r\n2019/04/01 応用情報技術者\r\nTOEIC 800点"));
    EXPECT_EQ(imported.sheet.skills, q(u"Java\r\nLinux"));
    // The text was entered with a bare line feed; the sheet's texts use CR LF.
    EXPECT_EQ(imported.sheet.selfPresentation,
              q(u"設計から試験まで一貫して担当できます。\r\n後輩の指導も得意です。"));
    // A text gathered from several cells gives the first of them as its origin.
    EXPECT_EQ(imported.origin(Field::Qualifications), q(u"S!C1"));
    EXPECT_EQ(imported.origin(Field::SelfPresentation), q(u"S!A6"));
    // アピール and 自己PR mean the same field. The first one read wins, and the reason names the cell
    // that it came from.
    EXPECT_EQ(
        imported.leftovers,
        QList<Leftover>{leftover(u"S!B11", u"二つ目", u"「アピール」は S!A6 から読んであります")});
}

// A sheet without any label gives one leftover under its own name, with the text found there. The
// second sheet has no cells and gives none, so an empty sheet is not reported.
TEST(LabelledHeader, SheetWithNothingKnownIsNamed)
{
    const ImportedSheet imported =
        importOf(bookOf({SheetBuilder(u"表紙").text("C5", u"株式会社サンプル").build(),
                         SheetBuilder(u"空").build()}));
    EXPECT_EQ(imported.leftovers, QList<Leftover>{leftover(u"表紙", u"株式会社サンプル",
                                                           u"読める項目のないシートです")});
}

// A project table: two heading rows (phases under 担当工程, OS and DB under 環境), records of
// two rows each, the period in one cell, the summary's first line and the rest, the
// environment joined, marks of several kinds, and a column the sheet has no place for.
TEST(LabelledProjects, RecordsOfTwoRowsUnderTwoHeadingRows)
{
    // The merged numbers in A3:A4 and A5:A6 mark where the records begin and that each takes two
    // rows. The third number has nothing beside it, and the expected list has no record for it.
    // The cells K2 to M2 name the phases, and the marks below count by column: K3 and M3 give the
    // first record its first and third phase. J3 is under a heading that has no field, so it is
    // left over.
    const ImportedSheet imported = importOf(bookOf({SheetBuilder(u"P")
                                                        .text("A1:A2", u"No.")
                                                        .text("B1:C2", u"期間")
                                                        .text("D1:F2", u"業務内容")
                                                        .text("G1:H1", u"環境")
                                                        .text("G2", u"OS")
                                                        .text("H2", u"DB")
                                                        .text("I1:I2", u"言語")
                                                        .text("J1:J2", u"規模")
                                                        .text("K1:M1", u"担当工程")
                                                        .text("K2", u"要件定義")
                                                        .text("L2", u"基本\n設計")
                                                        .text("M2", u"ＵＩ設計")
                                                        .number("A3:A4", 1)
                                                        .text("B3:C4", u"2019年4月～2021年3月")
                                                        .text("D3:F3", u"販売管理システム開発")
                                                        .text("D4:F4", u"受注画面\n帳票")
                                                        .text("G3", u"Linux")
                                                        .text("H3", u"Oracle")
                                                        .text("I3", u"Java")
                                                        .text("J3", u"5名")
                                                        .text("K3", u"○")
                                                        .text("M3", u"✔")
                                                        .number("A5:A6", 2)
                                                        .text("B5:C6", u"R3.4 ~ 至現在")
                                                        .text("D5:F5", u"在庫管理")
                                                        .text("G5", u"Windows\nAWS")
                                                        .text("L5", u"●")
                                                        .number("M5", 1)
                                                        .number("A7:A8", 3)
                                                        .build()}));
    Record first;
    first.startDate = date(2019, 4, 1);
    first.endDate = date(2021, 3, 31); // a month alone ends on its last day
    first.summary = q(u"販売管理システム開発");
    // Comes from D4, the second row of the record; the summary is the first row's text.
    first.details = q(u"受注画面\r\n帳票");
    // G3 and H3 stand under separate headings but go into one field, joined by 、. The line break
    // inside G5 is turned into the same mark for the second record.
    first.environment = q(u"Linux、Oracle");
    first.language = q(u"Java");
    first.roles = {true, false, true};
    Record second;
    // R3 is 2018 + 3 = 2021, and a start given by its month alone begins on the first.
    second.startDate = date(2021, 4, 1);
    // 「現在」 is the day itself and is not moved to the end of June.
    second.endDate = records::dateText(kToday);
    second.summary = q(u"在庫管理");
    second.environment = q(u"Windows、AWS");
    second.roles = {false, true, true};
    // Each record carries the cell where it begins, here that of its number.
    EXPECT_EQ(imported.records, (QList<ImportedRecord>{{first, q(u"P!A3")}, {second, q(u"P!A5")}}));
    // The labels are cleaned: the line break in "基本\n設計" is removed and full-width "ＵＩ" becomes
    // "UI". The five places without a phase are empty and do not keep New's labels.
    EXPECT_EQ(imported.sheet.roleLabels,
              (std::array<QString, 8>{q(u"要件定義"), q(u"基本設計"), q(u"UI設計")}));
    EXPECT_EQ(imported.leftovers,
              QList<Leftover>{leftover(u"P!J3", u"5名", u"「規模」を入れる欄がありません")});
}

// Without numbers the periods give the records: start and end on two rows, three rows a
// record; a period that is no date is left over and the record kept.
TEST(LabelledProjects, PeriodsOverTwoRowsSetTheStride)
{
    // Periods begin in A2, A5 and A8, so each record covers three rows and its third row has no
    // period cell. The end is in the second row, with a range sign in A3 and without one in A6. B2
    // holds two lines in one merged cell: the first is the summary, the rest the details.
    const ImportedSheet imported = importOf(bookOf({SheetBuilder(u"P")
                                                        .text("A1", u"期間")
                                                        .text("B1", u"案件概要")
                                                        .text("C1", u"開発言語")
                                                        .text("A2", u"H30.10")
                                                        .text("B2:B4", u"保険会社 契約管理\n移行")
                                                        .text("C2", u"COBOL")
                                                        .text("A3", u"～H31.3")
                                                        .text("A5", u"2019/04")
                                                        .text("B5:B7", u"証券会社 基盤更改")
                                                        .text("C5", u"C#")
                                                        .text("A6", u"現在")
                                                        .text("A8", u"来年")
                                                        .text("B8:B10", u"社内ツール")
                                                        .build()}));
    // ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(imported.records.size(), 3);
    // H30.10 is October 2018, as 1988 + 30 = 2018. The start takes the first day of its month and
    // the end, H31.3, the last.
    EXPECT_EQ(imported.records[0].record.startDate, date(2018, 10, 1));
    EXPECT_EQ(imported.records[0].record.endDate, date(2019, 3, 31));
    EXPECT_EQ(imported.records[0].record.summary, q(u"保険会社 契約管理"));
    EXPECT_EQ(imported.records[0].record.details, q(u"移行"));
    EXPECT_EQ(imported.records[0].record.language, q(u"COBOL"));
    EXPECT_EQ(imported.records[1].record.startDate, date(2019, 4, 1));
    EXPECT_EQ(imported.records[1].record.endDate, records::dateText(kToday));
    // Without a number column the origin is the first cell of the period.
    EXPECT_EQ(imported.records[1].cell, q(u"P!A5"));
    // An unreadable period leaves the start empty, yet the summary beside it is still imported.
    EXPECT_EQ(imported.records[2].record.startDate, QString());
    EXPECT_EQ(imported.records[2].record.summary, q(u"社内ツール"));
    EXPECT_EQ(imported.leftovers,
              QList<Leftover>{leftover(u"P!A8", u"来年", u"日付として読めません")});
    // Phases were not in the table: New's role labels stay.
    EXPECT_EQ(imported.sheet.roleLabels, sheetfile::newSheet(kToday).roleLabels);
}

// Separate start and end columns with serial dates, and a table of nine phases: the first
// eight become the role labels, a mark under the ninth is left over.
TEST(LabelledProjects, NinthPhaseAndStartEndColumns)
{
    // One row per record here, with start and end in columns of their own and no heading over the
    // phases as a group.
    SheetBuilder sheet(u"P");
    sheet.text("A1", u"開始").text("B1", u"終了").text("C1", u"概要");
    // Kept in step with the phases below by index: D1 is phase 0, K1 phase 7 and L1 phase 8, the
    // first that no longer fits into the eight labels.
    const char* headings[] = {"D1", "E1", "F1", "G1", "H1", "I1", "J1", "K1", "L1"};
    const char16_t* phases[] = {u"要件定義",   u"基本設計",   u"詳細設計", u"製造", u"単体テスト",
                                u"結合テスト", u"総合テスト", u"運用",     u"保守"};
    for (int k = 0; k < 9; ++k)
        sheet.text(headings[k], phases[k]);
    // 43890 is 334 days after 43556, which makes it 29 February 2020. E2 is added after L2 on
    // purpose or not, the builder sorts the cells, so the leftovers below come in column order.
    sheet.number("A2", 43556, true)
        .number("B2", 43890, true)
        .text("C2", u"案件A")
        .text("D2", u"〇")
        .text("K2", u"レ")
        .text("L2", u"○")
        .text("E2", u"△");
    const ImportedSheet imported = importOf(bookOf({sheet.build()}));
    ASSERT_EQ(imported.records.size(), 1);
    const Record& r = imported.records[0].record;
    EXPECT_EQ(r.startDate, date(2019, 4, 1));
    EXPECT_EQ(r.endDate, date(2020, 2, 29));
    // Only D2 and K2 count, as phases 0 and 7. レ is accepted as a tick and 〇, the numeral zero, as
    // a circle; △ is not a mark.
    EXPECT_EQ(r.roleList(), (QList<int>{0, 7}));
    EXPECT_EQ(imported.sheet.roleLabels[7], q(u"運用"));
    // The two leftovers carry different texts: for the unreadable mark it is the mark itself, for
    // the ninth phase it is the heading 保守, since the circle alone would not say what was lost.
    EXPECT_EQ(imported.leftovers,
              (QList<Leftover>{leftover(u"P!E2", u"△", u"工程の印として読めません"),
                               leftover(u"P!L2", u"保守", u"工程は8つまでしか入りません")}));
}

// Header fields and a table on one sheet: the table ends at the next label, and what
// follows is read as the header again.
TEST(LabelledProjects, TableBetweenHeaderItems)
{
    // A5 is in the table's number column, but its text is a known label, so it closes the table
    // instead of starting a second record. 保守 in C4 is taken as the summary because it stands
    // under 業務内容; it names a phase only when it is a heading.
    const ImportedSheet imported = importOf(bookOf({SheetBuilder(u"S")
                                                        .text("A1", u"氏名")
                                                        .text("B1", u"鈴木")
                                                        .text("A3", u"No")
                                                        .text("B3", u"期間")
                                                        .text("C3", u"業務内容")
                                                        .number("A4", 1)
                                                        .text("B4", u"2020/1～2020/6")
                                                        .text("C4", u"保守")
                                                        .text("A5", u"自己PR")
                                                        .text("B5", u"粘り強い")
                                                        .build()}));
    ASSERT_EQ(imported.records.size(), 1);
    EXPECT_EQ(imported.records[0].record.summary, q(u"保守"));
    // Both halves of the period come from the single cell B4. The end has no day, so it becomes 30
    // June.
    EXPECT_EQ(imported.records[0].record.endDate, date(2020, 6, 30));
    EXPECT_EQ(imported.sheet.selfPresentation, q(u"粘り強い"));
    // Nothing may be left over: it would mean that a cell was given to the wrong side of the
    // border between table and header.
    EXPECT_TRUE(imported.leftovers.isEmpty());
}

} // namespace
} // namespace vitaro::sheetimport
