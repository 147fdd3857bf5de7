/*
 * Checks the rules for naming and removing worksheets. Each test creates the application, sets how
 * many sheets a new workbook gets, adds the workbook and then picks sheets by their 1-based index.
 * The naming suite tries one name per case on the second of two sheets. The removal tests follow
 * how indexes, names and the link back to the workbook change once a sheet is gone.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <gtest/gtest.h>

namespace {

using vitaro::test::errorOf;
using vitaro::test::CaseName;

struct NameCase {
    std::string name;
    QString sheetName;
    bool allowed;
};

class SheetNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(SheetNameRules, FollowTheWorkbookFormat)
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    // Two sheets leave "Sheet1" taken by the other one, which the duplicate name cases depend on.
    // The count has to be set before add() creates the workbook.
    app->setSheetsInNewWorkbook(2);
    const auto book = app->workbooks().add();
    const auto sheet = book->worksheets(2);
    const NameCase& c = GetParam();
    if (c.allowed) {
        sheet->setName(c.sheetName);
        EXPECT_EQ(sheet->name(), c.sheetName);
    } else {
        errorOf([&] { sheet->setName(c.sheetName); });
        EXPECT_EQ(sheet->name(), QStringLiteral("Sheet2"));
    }
}

// Length is pinned on both sides: 31 characters pass and 32 do not. Duplicates are compared
// without regard to case, so "SHEET1" clashes with the first sheet, yet "sheet2" passes because a
// sheet does not clash with itself. An apostrophe is refused only at either end.
INSTANTIATE_TEST_SUITE_P(
    Engine, SheetNameRules,
    ::testing::Values(NameCase{"Japanese", QStringLiteral("山田 太郎"), true},
                      NameCase{"Spaces", QStringLiteral("   "), true},
                      NameCase{"ThirtyOne", QString(31, u'x'), true},
                      NameCase{"ThirtyTwo", QString(32, u'x'), false},
                      NameCase{"Empty", QString(), false},
                      NameCase{"Colon", QStringLiteral("a:b"), false},
                      NameCase{"Backslash", QStringLiteral("a\\b"), false},
                      NameCase{"Slash", QStringLiteral("a/b"), false},
                      NameCase{"Question", QStringLiteral("a?b"), false},
                      NameCase{"Star", QStringLiteral("a*b"), false},
                      NameCase{"OpenBracket", QStringLiteral("a[b"), false},
                      NameCase{"CloseBracket", QStringLiteral("a]b"), false},
                      NameCase{"ControlCharacter", QStringLiteral("a\tb"), false},
                      NameCase{"LeadingApostrophe", QStringLiteral("'ab"), false},
                      NameCase{"TrailingApostrophe", QStringLiteral("ab'"), false},
                      NameCase{"InnerApostrophe", QStringLiteral("a'b"), true},
                      NameCase{"OtherSheetsName", QStringLiteral("Sheet1"), false},
                      NameCase{"OtherSheetsNameInAnotherCase", QStringLiteral("SHEET1"), false},
                      NameCase{"OwnNameInAnotherCase", QStringLiteral("sheet2"), true},
                      NameCase{"AllowedPunctuation", QStringLiteral("a#b&c+d-e_f=g.h,i!j"), true}),
    CaseName());

TEST(EngineSheet, DeleteRemovesTheSheetButNeverTheLastOne)
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    app->setSheetsInNewWorkbook(3);
    const auto book = app->workbooks().add();
    // The order in which a workbook of three sheets is brought down to its third one.
    book->worksheets(3)->setName(QStringLiteral("kept"));
    // Going from the higher index down keeps the remaining indexes valid: removing 2 and then 1
    // leaves the former third sheet at index 1.
    book->worksheets(2)->remove();
    book->worksheets(1)->remove();
    ASSERT_EQ(book->sheetsCount(), 1);
    const auto kept = book->worksheets(1);
    EXPECT_EQ(kept->name(), QStringLiteral("kept"));
    errorOf([&] { kept->remove(); });
    EXPECT_EQ(book->sheetsCount(), 1);
    EXPECT_EQ(kept->workbook(), book.shared());
}

TEST(EngineSheet, DeletedSheetLeavesItsWorkbook)
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    app->setSheetsInNewWorkbook(2);
    const auto book = app->workbooks().add();
    // This handle outlives the removal, so the sheet object can still be asked about its state.
    const auto gone = book->worksheets(1);
    gone->remove();
    EXPECT_EQ(gone->workbook(), nullptr);
    EXPECT_EQ(book->worksheets(1)->name(), QStringLiteral("Sheet2"));
    // its name is free again
    book->worksheets(1)->setName(QStringLiteral("Sheet1"));
    // A second removal has no workbook to act on and must throw.
    EXPECT_THROW(gone->remove(), xl::Error);
}

} // namespace
