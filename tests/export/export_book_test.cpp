/*
 * Runs the export book's operations singly and reads their effect back from the sheet object:
 * creating and naming the sheet, widths, patterns, edges, merging, page breaks and saving. The
 * fixture creates a book before each test, so a test that needs other application settings
 * installs a hook and calls Create_excelBook again. The operations count columns from 0 and rows
 * from 1, while cells are read back as row, column, both from 1. Hooks stay set after a call and
 * are cleared before their test ends.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "export/ExportBook.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace vitaro::test {
namespace {

using sheetexport::ExportBook;
using sheetexport::exportSheetName;
using sheetexport::setExportApplicationHook;

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The export spreadsheet's application settings, for one test.
struct ExportAppHook {
    // SetUp has already made a book by the time a test builds this, so the hook only affects a
    // later Create_excelBook.
    explicit ExportAppHook(std::function<void(xl::Application&)> hook)
    {
        setExportApplicationHook(std::move(hook));
    }
    // Runs even when an ASSERT leaves the test early, so the settings don't carry over to later
    // tests.
    ~ExportAppHook() { setExportApplicationHook({}); }
};

class ExportOperations : public ::testing::Test {
protected:
    ExportBook form2;

    void SetUp() override { form2.Create_excelBook(u(u"山田太郎")); }
    const xl::Worksheet& sheet() const { return *form2.setWorkSheet; }
    // A cell the sheet doesn't hold reads as the default format, so untouched neighbours can be
    // checked without a null test. The fallback is static because a reference to it is returned.
    const xl::CellFormat& format(int row, int col) const
    {
        static const xl::CellFormat standard;
        const xl::Cell* cell = sheet().cell(row, col);
        return cell ? cell->format : standard;
    }
    // Colour 0 is what the tests expect when they leave lineColor as it is.
    static xl::Edge thick(int color = 0) { return {1, 4, color, 0.0}; }
};

TEST_F(ExportOperations, CreateStartsAHiddenSilentApplicationWithOneNamedSheet)
{
    ASSERT_TRUE(form2.setExcel.isSet());
    EXPECT_FALSE(form2.setExcel->visible());
    EXPECT_FALSE(form2.setExcel->displayAlerts());
    EXPECT_EQ(form2.setExcel->workbooks().count(), 1);
    EXPECT_EQ(form2.setWorkBook->sheetsCount(), 1);
    EXPECT_EQ(form2.setWorkSheet->name(), u(u"山田太郎"));
    EXPECT_TRUE(form2.notes().isEmpty());
}

TEST_F(ExportOperations, ThreeSheetWorkbookKeepsOnlyTheThirdUnderTheName)
{
    ExportAppHook hook([](xl::Application& app) { app.setSheetsInNewWorkbook(3); });
    // The second name differs only in case from Sheet1, the name a new workbook's sheet starts
    // with, so a leftover first sheet must not get in the way of the renaming.
    for (const QString& name : {u(u"山田太郎"), QStringLiteral("sheet1")}) {
        SCOPED_TRACE(name.toStdString());
        form2.Create_excelBook(name);
        ASSERT_EQ(form2.setWorkBook->sheetsCount(), 1);
        EXPECT_EQ(form2.setWorkBook->worksheets(1)->name(), name);
        EXPECT_TRUE(form2.setWorkBook->worksheets(1) == form2.setWorkSheet);
    }
}

TEST_F(ExportOperations, OtherSheetCountsLeaveTheSheetUnset)
{
    ExportAppHook hook([](xl::Application& app) { app.setSheetsInNewWorkbook(2); });
    // SetUp left a sheet here. Without the reset, the old reference would make the later check
    // fail even if Create_excelBook set nothing.
    form2.setWorkSheet.reset();
    form2.Create_excelBook(QStringLiteral("x"));
    EXPECT_FALSE(form2.setWorkSheet.isSet());
    EXPECT_EQ(form2.setWorkBook->sheetsCount(), 2);
}

TEST_F(ExportOperations, EachCreateStartsNewInstancesAndLeavesTheOldOnesAlone)
{
    // This second reference keeps the first application reachable once Create_excelBook has put a
    // new one into setExcel.
    const xl::AppRef first = form2.setExcel;
    form2.Create_excelBook(QStringLiteral("b"));
    EXPECT_FALSE(form2.setExcel == first);
    EXPECT_FALSE(first->hasQuit());
    EXPECT_EQ(first->workbooks().count(), 1);
}

TEST_F(ExportOperations, ApplicationThatCannotStartIsAnErrorOfCreate)
{
    xl::setStartHook([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    // EXPECT_THROW records a failure and goes on, so the hook is cleared below whatever happens
    // here.
    EXPECT_THROW(form2.Create_excelBook(QStringLiteral("x")), xl::Error);
    xl::setStartHook({});
}

// ---- sheet names ---------------------------------------------------------------------

struct NameCase {
    // The test body doesn't read this label.
    std::string name;
    QString typed;
    QString used;
    // Whether a note is expected. Shortening a name is not reported, replacing a character is.
    bool message;
};

// Has no shared book: each case needs its own, created under the typed name.
class ExportSheetNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportSheetNames, AreCleanedValidAndReportedWithTheNameUsed)
{
    const NameCase& c = GetParam();
    ExportBook book;
    book.Create_excelBook(c.typed);
    EXPECT_EQ(book.setWorkSheet->name(), c.used);
    // The note quotes the full text as typed, before any shortening, then the final sheet name.
    // Comparing whole lists also proves that several refused characters give just one note.
    const QString expected = u(u"名前欄に不正な文字が入力されました:\r以下の不正文字列：") +
                             c.typed + u(u"\r修正語の文字列:\r") + c.used;
    EXPECT_EQ(book.notes(), c.message ? QStringList{expected} : QStringList{});
}

// 25 characters, each replaced by one blank, hence the 25 blanks expected below. Slash, question
// mark and tab have cases of their own.
const QString kAllRefused = u(u"`!@#$%^&*+-_={}[]\\|:;><.,");

// Blanks are not merged: the dot and the blank in "J.R. Smith" become two blanks. Shortening comes
// before the check for an apostrophe at the end: 30 x's plus 'yz are 33 characters, the cut to 31
// leaves the apostrophe last, and it turns into a blank. An empty name leaves Sheet1 in place
// without a note.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportSheetNames,
    ::testing::Values(NameCase{"plain", u(u"山田 太郎"), u(u"山田 太郎"), false},
                      NameCase{"dot_and_comma", u(u"J.R. Smith, Jr"), u(u"J R  Smith  Jr"), true},
                      NameCase{"every_refused_character", kAllRefused, QString(25, u' '), true},
                      NameCase{"allowed_in_cells_refused_here", u(u"a#b&c+d-e_f=g:h"),
                               u(u"a b c d e f g h"), true},
                      NameCase{"slash_and_question_mark", u(u"a/b?c"), u(u"a b c"), true},
                      NameCase{"control_character", u(u"a\tb"), u(u"a b"), true},
                      NameCase{"apostrophes_at_the_ends", u(u"'quoted'"), u(u" quoted "), true},
                      NameCase{"apostrophe_inside_kept", u(u"O'Brien"), u(u"O'Brien"), false},
                      NameCase{"long_name_cut_to_31", QString(40, u'x'), QString(31, u'x'), false},
                      NameCase{"cut_leaves_an_apostrophe_at_the_end", QString(30, u'x') + u(u"'yz"),
                               QString(30, u'x') + u(u" "), true},
                      NameCase{"empty_name", QString(), QStringLiteral("Sheet1"), false},
                      NameCase{"one_blank_after_new", u(u" "), u(u" "), false}),
    test::CaseName());

// ---- the grid and the range operations -------------------------------------------------

TEST_F(ExportOperations, GridHas156ColumnsOfWidthTwo)
{
    form2.SetWorkSHeetSize();
    for (int col = 1; col <= 156; ++col)
        ASSERT_EQ(sheet().columnWidth(col), 2.0) << col;
    // Column 156 is EZ (26 single letters plus 5 times 26 pairs), so 157 is the first one outside
    // the grid. A width of 0.0 means none was set.
    EXPECT_EQ(sheet().columnWidth(157), 0.0); // FA keeps the standard width
}

TEST_F(ExportOperations, PatternTakesColumnRowColumnRowByPosition)
{
    // Column 1 is B and column 30 is AE, read back as 2 and 31. The neighbours at 1, 32 and row 41
    // catch a range that is one too wide or has its arguments swapped.
    form2.set_CellPattern(1, 42, 30, 42); // B42:AE42
    EXPECT_EQ(format(42, 2).pattern, 18);
    EXPECT_EQ(format(42, 31).pattern, 18);
    EXPECT_EQ(format(42, 1).pattern, 0);
    EXPECT_EQ(format(42, 32).pattern, 0);
    EXPECT_EQ(format(41, 2).pattern, 0);
}

TEST_F(ExportOperations, FrameDrawsFourThickEdgesInTheLineColour)
{
    // The colour is taken from the book when the frame is drawn, so it has to be set first.
    form2.lineColor = 3;
    form2.Set_Line_Around(1, 3, 5, 6); // B3:F6
    EXPECT_EQ(format(3, 2).top, thick(3));
    EXPECT_EQ(format(3, 2).left, thick(3));
    EXPECT_EQ(format(6, 6).bottom, thick(3));
    EXPECT_EQ(format(6, 6).right, thick(3));
    EXPECT_EQ(format(4, 3), xl::CellFormat{}); // inside untouched
    EXPECT_EQ(format(3, 7), xl::CellFormat{});
}

TEST_F(ExportOperations, RuleUnderABlockIsAlsoTheTopOfTheBlockOneRowLower)
{
    // One call draws the line twice, as the bottom of row 4 and the top of row 5. The top of row 4
    // must stay empty.
    form2.Set_Line_BordersHorizotal(1, 4, 30, 4); // B4:AE4 and B5:AE5
    for (int col : {2, 31}) {
        EXPECT_EQ(format(4, col).bottom, thick()) << col;
        EXPECT_EQ(format(5, col).top, thick()) << col;
    }
    EXPECT_EQ(format(4, 1), xl::CellFormat{});
    EXPECT_EQ(format(5, 32), xl::CellFormat{});
    EXPECT_EQ(format(4, 2).top, xl::Edge{});
}

TEST_F(ExportOperations, RuleOverSeveralRowsMovesBothRowNumbersDown)
{
    // The second block starts at 10 + 1 = 11, so its top edge falls inside the first block and not
    // below row 12.
    form2.Set_Line_BordersHorizotal(1, 10, 30, 12); // B10:AE12, then B11:AE13
    EXPECT_EQ(format(12, 2).bottom, thick());
    EXPECT_EQ(format(11, 2).top, thick());
    EXPECT_EQ(format(10, 2).top, xl::Edge{});
}

TEST_F(ExportOperations, MergeWrapsTheBlock)
{
    form2.set_cellMerge(1, 7, 30, 9);
    ASSERT_EQ(sheet().mergedAreas().size(), 1u);
    // The area lists row, column, row, column, unlike the arguments of set_cellMerge.
    EXPECT_EQ(sheet().mergedAreas().front(), (xl::Area{7, 2, 9, 31}));
    EXPECT_TRUE(format(7, 2).wrapText);
    EXPECT_TRUE(format(9, 31).wrapText);
}

TEST_F(ExportOperations, InnerLinesTakeColumnColumnRowRow)
{
    // Both columns come first here, then both rows, unlike the other range operations.
    form2.setline2(1, 30, 10, 12); // B10:AE12: lines under rows 10 and 11
    EXPECT_EQ(format(10, 2).bottom.weight, 4);
    EXPECT_EQ(format(11, 31).bottom.lineStyle, 1);
    EXPECT_EQ(format(12, 2).bottom, xl::Edge{});
    form2.setline2(1, 30, 20, 20); // one row has no inner line
    EXPECT_EQ(format(20, 2), xl::CellFormat{});
}

TEST_F(ExportOperations, PageBreakGoesUnderEndRowWhateverStartRowIs)
{
    // A break is stored as the first row of the next page: end row 40 gives 41. The second call
    // starts at 99, after its end row 80, and still gives 81.
    form2.setPrint(1, 30, 7, 40);
    form2.setPrint(1, 30, 99, 80);
    EXPECT_EQ(sheet().pageBreaks(), (std::vector<int>{41, 81}));
}

TEST_F(ExportOperations, SaveWritesTheWorkbookAndAddsTheExtension)
{
    TempDir dir;
    // Takes the row first, then the column from 0, so this is L1.
    form2.text_excel_putout(1, 11, QStringLiteral("title"));
    form2.save_Excel(dir.file(QStringLiteral("out")));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("out.xlsx"))));
    EXPECT_EQ(form2.setWorkBook->fullName(), dir.file(QStringLiteral("out.xlsx")));

    form2.save_Excel(dir.file(QStringLiteral("named.xlsx")));
    // An extension already present is not added twice. PK is how a ZIP file begins, and an xlsx
    // workbook is one.
    EXPECT_TRUE(readAll(dir.file(QStringLiteral("named.xlsx"))).startsWith("PK"));
}

TEST_F(ExportOperations, SaveIntoAMissingFolderIsAnError)
{
    TempDir dir;
    // The folder "no" doesn't exist, and saving must not create it.
    EXPECT_THROW(form2.save_Excel(dir.file(QStringLiteral("no/such.xlsx"))),
                 xl::Error);
}

} // namespace
} // namespace vitaro::test
