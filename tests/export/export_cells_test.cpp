/*
 * Checks how text gets into a cell: the column number is turned into letters, and the text is
 * cleaned before it is stored. Each writer case uses a new book, writes to A1, then compares the
 * cell and the notes.
 */
#include "CaseName.h"
#include "export/ExportBook.h"

#include <gtest/gtest.h>

#include <string>

namespace vitaro::test {
namespace {

using sheetexport::column_letters;
using sheetexport::ExportBook;

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

struct LettersCase {
    // Counted from 0, so the last two-letter name, ZZ, is 26 + 26 * 26 - 1 = 701.
    int index;
    const char* letters;
};

TEST(ColumnLetters, FollowTheSpreadsheetsNaming)
{
    const LettersCase cases[] = {{0, "A"},    {11, "L"},   {25, "Z"},   {26, "AA"},
                                 {27, "AB"},  {30, "AE"},  {51, "AZ"},  {52, "BA"},
                                 {155, "EZ"}, {701, "ZZ"}, {702, "AAA"}};
    for (const LettersCase& c : cases)
        EXPECT_EQ(column_letters(c.index), QString::fromLatin1(c.letters)) << c.index;
}

struct PutoutCase {
    std::string name;
    QString value;
    QString stored;
    QString message; // empty: none
};

class CellWriter : public ::testing::TestWithParam<PutoutCase> {};

TEST_P(CellWriter, StoresTheCleanedTextAndReportsWhatItReplaced)
{
    const PutoutCase& c = GetParam();
    ExportBook book;
    book.Create_excelBook(QStringLiteral("s"));
    // Column 0 here is column 1 in cell().
    book.text_excel_putout(1, 0, c.value);
    const xl::Cell* a1 = book.setWorkSheet->cell(1, 1);
    // Has to stop the test, since the pointer is used below.
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->value, c.stored);
    EXPECT_TRUE(a1->formula.isEmpty()); // text, whatever it begins with
    EXPECT_EQ(book.setWorkSheet->range(QStringLiteral("A1")).value(), c.stored);
    EXPECT_EQ(book.notes(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
}

// Each kind of character is replaced in its own step, and the note quotes the text before the last
// step that changed something. In a$b<c the $ goes first, so the note shows "a b<c". In x;y;z one
// step replaces both semicolons, so it shows the original.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellWriter,
    ::testing::Values(
        PutoutCase{"plain", u(u"山田"), u(u"山田"), {}},
        PutoutCase{"allowed_marks", u(u"#&+-_=:.,"), u(u"#&+-_=:.,"), {}},
        PutoutCase{"formula_looking_text_stays_text", u(u"=1+2"), u(u"=1+2"), {}},
        PutoutCase{"two_kinds_remember_the_value_before_the_last", u(u"a$b<c"), u(u"a b c"),
                   u(u"不正な文字が入力されました\r以下の不正文字列：a b<c\r修正後の文字列:a b c")},
        PutoutCase{
            "one_kind_shows_the_value_before_cleaning", u(u"x;y;z"), u(u"x y z"),
            u(u"不正な文字が入力されました\r以下の不正文字列：x;y;z\r修正後の文字列:x y z")}),
    vitaro::test::CaseName());

} // namespace
} // namespace vitaro::test
