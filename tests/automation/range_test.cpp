/*
 * Checks what ranges write into a sheet: values, formulas, borders, fonts, patterns, merges and
 * page breaks. Writes go through a range or an object obtained from it, and the result is mostly
 * read from the stored cells with cell(row, column), counted from 1. That call gives null where a
 * sheet holds neither a written value nor a format, which many tests use to show that a call left
 * nothing behind. Merges and breaks are read back as sorted lists of the sheet.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vitaro::test::errorOf;
using vitaro::test::newSheet;
using vitaro::test::CaseName;
using vitaro::test::text;
using vitaro::test::texts;

struct TextCase {
    std::string name;
    QString text;
};

class CellText : public ::testing::TestWithParam<TextCase> {};

// Whatever is written must come back unchanged: no trimming, no turning into numbers or dates, no
// change of line breaks. The empty text is a case as well, so writing it must still create the
// cell.
TEST_P(CellText, IsGivenBackExactlyAsWritten)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("C3")).setValue(GetParam().text);
    EXPECT_EQ(sheet->range(QStringLiteral("C3")).value(), GetParam().text);
    const xl::Cell* cell = sheet->cell(3, 3);
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(cell, nullptr);
    // Text that begins with "=" must not become a formula; only setFormula makes one.
    EXPECT_TRUE(cell->formula.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engine, CellText,
                         ::testing::Values(TextCase{"Formula", QStringLiteral("=1+1")},
                                           TextCase{"LeadingZeros", QStringLiteral("001")},
                                           TextCase{"Padded", QStringLiteral("  x  ")},
                                           TextCase{"Fraction", QStringLiteral("1/2")},
                                           TextCase{"Boolean", QStringLiteral("TRUE")},
                                           TextCase{"RoleFlag", QStringLiteral("-1")},
                                           TextCase{"Exponent", QStringLiteral("1e5")},
                                           TextCase{"DateText", QStringLiteral("2019/04/01/")},
                                           TextCase{"Apostrophe", QStringLiteral("'0")},
                                           TextCase{"LineBreaks", QStringLiteral("a\r\nb\nc\r")},
                                           TextCase{"Japanese", text(u"職務経歴書～①")},
                                           TextCase{"Empty", QString()}),
                         CaseName());

TEST(EngineRange, SetValueWritesEveryCellOfTheRange)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("B2:C3")).setValue(QStringLiteral("v"));
    // The loops go one row and one column past the range on each side, so a write that spills over
    // is caught.
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 4; ++col) {
            const bool inside = row >= 2 && row <= 3 && col >= 2 && col <= 3;
            EXPECT_EQ(sheet->range(xl::columnName(col) + QString::number(row)).value(),
                      inside ? QStringLiteral("v") : QString());
            // The value was read just above, so this also shows that reading an unwritten cell
            // does not create it.
            EXPECT_EQ(sheet->cell(row, col) != nullptr, inside);
        }
    }
    // The last used row and not the number of used rows: rows 2 and 3 are written, and the answer
    // is 3.
    EXPECT_EQ(sheet->usedRows(), 3);
    EXPECT_EQ(sheet->usedColumns(), 3);
}

TEST(EngineRange, FormulaGivesItsCachedResultUntilTextReplacesIt)
{
    auto sheet = newSheet();
    const QString formula = text(u"=DATEDIF(\"1976-06-19\",TODAY(),\"Y\")&\"才\"");
    sheet->range(QStringLiteral("Z3:AA3")).setFormula(formula, text(u"47才"));
    // The cached result is returned as given; the formula is not calculated here.
    EXPECT_EQ(sheet->range(QStringLiteral("Z3")).value(), text(u"47才"));
    EXPECT_EQ(sheet->cell(3, 26)->formula, formula);
    EXPECT_EQ(sheet->cell(3, 27), nullptr); // the first cell only
    sheet->range(QStringLiteral("Z3")).setValue(QStringLiteral("=1+1"));
    // Writing text has to clear the formula too, or the cell would hold new text beside an old
    // formula.
    EXPECT_TRUE(sheet->cell(3, 26)->formula.isEmpty());
    EXPECT_EQ(sheet->range(QStringLiteral("Z3")).value(), QStringLiteral("=1+1"));
    // An empty formula is refused rather than taken as a way to clear the cell.
    EXPECT_THROW(sheet->range(QStringLiteral("A1")).setFormula(QString(), QString()), xl::Error);
}

// ---- borders

// "B2.left" for every drawn edge of the cells A1:E5.
QStringList drawnEdges(const xl::Worksheet& sheet)
{
    // The order is row by row, then by column, and within a cell left, top, bottom, right. The
    // expected lists in the cases have to follow it, since they are compared as lists. The window
    // of five by five leaves a free cell on each side of B2:D4.
    QStringList edges;
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 5; ++col) {
            const xl::Cell* cell = sheet.cell(row, col);
            if (!cell)
                continue;
            const QString at = xl::columnName(col) + QString::number(row) + u'.';
            const xl::CellFormat& f = cell->format;
            if (f.left.lineStyle)
                edges << at + QStringLiteral("left");
            if (f.top.lineStyle)
                edges << at + QStringLiteral("top");
            if (f.bottom.lineStyle)
                edges << at + QStringLiteral("bottom");
            if (f.right.lineStyle)
                edges << at + QStringLiteral("right");
        }
    }
    return edges;
}

struct EdgeCase {
    std::string name;
    QString range;
    int index;
    QStringList edges; // in drawnEdges order
};

class BorderEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BorderEdges, DrawOnTheCellsOfThatEdge)
{
    auto sheet = newSheet();
    // The border stays tied to the sheet: the setters below change the cells directly, with no
    // step to apply them.
    xl::Border border = sheet->range(GetParam().range).borders(GetParam().index);
    border.setLineStyle(1);
    border.setWeight(4);
    border.setColorIndex(0);
    EXPECT_EQ(drawnEdges(*sheet), GetParam().edges);
}

// An inner line is stored once, on the cell before it. For B2:D4 the vertical ones are the right
// edges of columns B and C, and the horizontal ones the bottom edges of rows 2 and 3; the
// neighbours' left and top edges stay empty. A range of one row has no inner horizontal line and
// one of a single column no vertical one, so those cases expect nothing.
INSTANTIATE_TEST_SUITE_P(
    Engine, BorderEdges,
    ::testing::Values(
        EdgeCase{"Left", QStringLiteral("B2:D4"), 7, texts({u"B2.left", u"B3.left", u"B4.left"})},
        EdgeCase{"Top", QStringLiteral("B2:D4"), 8, texts({u"B2.top", u"C2.top", u"D2.top"})},
        EdgeCase{"Bottom", QStringLiteral("B2:D4"), 9,
                 texts({u"B4.bottom", u"C4.bottom", u"D4.bottom"})},
        EdgeCase{"Right", QStringLiteral("B2:D4"), 10,
                 texts({u"D2.right", u"D3.right", u"D4.right"})},
        EdgeCase{
            "InsideVertical", QStringLiteral("B2:D4"), 11,
            texts({u"B2.right", u"C2.right", u"B3.right", u"C3.right", u"B4.right", u"C4.right"})},
        EdgeCase{"InsideHorizontal", QStringLiteral("B2:D4"), 12,
                 texts({u"B2.bottom", u"C2.bottom", u"D2.bottom", u"B3.bottom", u"C3.bottom",
                        u"D3.bottom"})},
        EdgeCase{"InsideHorizontalOfOneRow", QStringLiteral("B2:D2"), 12, QStringList()},
        EdgeCase{"InsideVerticalOfOneColumn", QStringLiteral("B2:B4"), 11, QStringList()},
        EdgeCase{"BottomOfOneCell", QStringLiteral("C3"), 9, texts({u"C3.bottom"})}),
    CaseName());

TEST(EngineBorder, KeepsWhatEachPropertySet)
{
    auto sheet = newSheet();
    xl::Border right = sheet->range(QStringLiteral("B2")).borders(10);
    right.setLineStyle(1);
    right.setWeight(4);
    right.setColorIndex(3);
    right.setTintAndShade(-0.5);
    // The fields of an edge are line style, weight, colour index and tint, in that order. Each
    // setter must leave the other three alone.
    EXPECT_EQ(sheet->cell(2, 2)->format.right, (xl::Edge{1, 4, 3, -0.5}));
    right.setColorIndex(-4105);
    // The value -4105 is accepted but stored as 0, the same colour index as an edge whose colour
    // was never set.
    EXPECT_EQ(sheet->cell(2, 2)->format.right.colorIndex, 0);
    right.setLineStyle(-4142);
    // Removing the line also drops its weight, colour and tint. The cell had no text and no other
    // format, so it disappears altogether.
    EXPECT_EQ(sheet->cell(2, 2), nullptr); // nothing of the format is left
}

TEST(EngineBorder, WeightOrColourAloneDrawsAContinuousLine)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("A1")).borders(9).setWeight(-4138);
    // Setting the weight turns the line style from 0 to 1. In the next case the colour does the
    // same, and the weight then becomes 2.
    EXPECT_EQ(sheet->cell(1, 1)->format.bottom, (xl::Edge{1, -4138, 0, 0.0}));
    sheet->range(QStringLiteral("A2")).borders(9).setColorIndex(5);
    EXPECT_EQ(sheet->cell(2, 1)->format.bottom, (xl::Edge{1, 2, 5, 0.0}));
    // a tint alone draws nothing
    sheet->range(QStringLiteral("A3")).borders(9).setTintAndShade(0.0);
    EXPECT_EQ(sheet->cell(3, 1), nullptr);
}

struct Refusal {
    std::string name;
    std::function<void(xl::Worksheet&)> act;
};

class RefusedFormat : public ::testing::TestWithParam<Refusal> {};

// The arguments have to be checked before the cell is created or changed. A setter that makes the
// cell first and throws afterwards would leave an empty cell at A1 and fail here.
TEST_P(RefusedFormat, IsAnErrorThatChangesNothing)
{
    auto sheet = newSheet();
    errorOf([&] { GetParam().act(*sheet); });
    EXPECT_EQ(sheet->cell(1, 1), nullptr);
}

// Returns the range by value; it still refers to the sheet passed in, so that sheet must outlive
// it.
xl::Range a1(xl::Worksheet& s)
{
    return s.range(QStringLiteral("A1"));
}

// Many values lie just past a limit: border indexes 6 and 13 enclose the range 7 to 12 used by the
// edge cases, and a font size of 410 and a column width of 256 are one above the largest allowed.
INSTANTIATE_TEST_SUITE_P(
    Engine, RefusedFormat,
    ::testing::Values(
        Refusal{"BorderIndex6", [](xl::Worksheet& s) { a1(s).borders(6); }},
        Refusal{"BorderIndex13", [](xl::Worksheet& s) { a1(s).borders(13); }},
        Refusal{"LineStyle2", [](xl::Worksheet& s) { a1(s).borders(7).setLineStyle(2); }},
        Refusal{"Weight3", [](xl::Worksheet& s) { a1(s).borders(7).setWeight(3); }},
        Refusal{"ColorIndex57", [](xl::Worksheet& s) { a1(s).borders(7).setColorIndex(57); }},
        Refusal{"ColorIndexMinus1", [](xl::Worksheet& s) { a1(s).borders(7).setColorIndex(-1); }},
        Refusal{"Tint2", [](xl::Worksheet& s) { a1(s).borders(7).setTintAndShade(2.0); }},
        Refusal{"Pattern99", [](xl::Worksheet& s) { a1(s).interior().setPattern(99); }},
        Refusal{"FontSize0", [](xl::Worksheet& s) { a1(s).font().setSize(0.0); }},
        Refusal{"FontSize410", [](xl::Worksheet& s) { a1(s).font().setSize(410.0); }},
        Refusal{"ColumnWidth256",
                [](xl::Worksheet& s) { s.columns(QStringLiteral("A")).setColumnWidth(256); }},
        Refusal{"ColumnWidthNegative",
                [](xl::Worksheet& s) { s.columns(QStringLiteral("A")).setColumnWidth(-1); }}),
    CaseName());

TEST(EngineRange, PatternFontAndWrapApplyToEveryCell)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("B42:AE42")).interior().setPattern(18);
    sheet->range(QStringLiteral("L1")).font().setSize(20);
    sheet->range(QStringLiteral("B5:C6")).setWrapText(true);
    EXPECT_EQ(sheet->cell(42, 2)->format.pattern, 18);
    // AE is column 31, so the pattern must reach this cell and stop before column 32.
    EXPECT_EQ(sheet->cell(42, 31)->format.pattern, 18);
    EXPECT_EQ(sheet->cell(42, 32), nullptr);
    EXPECT_EQ(sheet->cell(1, 12)->format.fontSize, 20.0);
    EXPECT_TRUE(sheet->cell(6, 3)->format.wrapText);
    // Clearing the pattern removes the cell, as nothing else was set on it. The other cells of the
    // row are not touched.
    sheet->range(QStringLiteral("B42")).interior().setPattern(-4142);
    EXPECT_EQ(sheet->cell(42, 2), nullptr);
}

// ---- merged cells

TEST(EngineMerge, ANewMergeReplacesTheMergesItOverlaps)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("A1:B2")).setMergeCells(true);
    sheet->range(QStringLiteral("D1:E2")).setMergeCells(true);
    sheet->range(QStringLiteral("A5:C6")).setMergeCells(true);
    sheet->range(QStringLiteral("B2:D3")).setMergeCells(true); // overlaps the first two
    // An area is first row, first column, last row, last column. B2:D3 shares B2 with the first
    // merge and D2 with the second, so both go as a whole; A5:C6 does not touch it and stays.
    EXPECT_EQ(sheet->mergedAreas(), (std::vector<xl::Area>{{2, 2, 3, 4}, {5, 1, 6, 3}}));
    // C6 is only a corner of A5:C6, but a merge cannot be undone in part, so the whole area goes.
    sheet->range(QStringLiteral("C6")).setMergeCells(false); // unmerges the area it touches
    EXPECT_EQ(sheet->mergedAreas(), (std::vector<xl::Area>{{2, 2, 3, 4}}));
    sheet->range(QStringLiteral("H8")).setMergeCells(true); // one cell: no merge
    EXPECT_EQ(sheet->mergedAreas().size(), 1u);
}

TEST(EngineMerge, TheMergedCellKeepsTheFirstValueReadingRowByRow)
{
    auto sheet = newSheet();
    // a block whose text was written in its second row before merging
    sheet->range(QStringLiteral("C9")).setValue(QStringLiteral("details"));
    sheet->range(QStringLiteral("D10")).setValue(QStringLiteral("dropped"));
    // Draws the left edge of B8, B9 and B10. B9 will be covered by the merge, which makes it the
    // cell to check for a kept format.
    sheet->range(QStringLiteral("B8:AE10")).borders(7).setWeight(4);
    // Reading row by row meets C9 before D10, so "details" moves to the top left cell B8 and both
    // source cells are emptied. The text in D10 is lost.
    sheet->range(QStringLiteral("B8:AE10")).setMergeCells(true);
    EXPECT_EQ(sheet->range(QStringLiteral("B8")).value(), QStringLiteral("details"));
    EXPECT_EQ(sheet->range(QStringLiteral("C9")).value(), QString());
    EXPECT_EQ(sheet->range(QStringLiteral("D10")).value(), QString());
    EXPECT_EQ(sheet->cell(9, 2)->format.left.weight, 4); // formats stay with their cells

    auto other = newSheet();
    other->range(QStringLiteral("A1")).setValue(QStringLiteral("first"));
    other->range(QStringLiteral("B1")).setValue(QStringLiteral("second"));
    other->range(QStringLiteral("A1:B1")).setMergeCells(true);
    EXPECT_EQ(other->range(QStringLiteral("A1")).value(), QStringLiteral("first"));
    EXPECT_EQ(other->range(QStringLiteral("B1")).value(), QString());
    // a later write into a covered cell is kept by the sheet
    other->range(QStringLiteral("B1")).setValue(text(u"才"));
    EXPECT_EQ(other->range(QStringLiteral("B1")).value(), text(u"才"));
}

TEST(EngineMerge, ManyMergesStaySortedAndFindTheirNeighbours)
{
    auto sheet = newSheet();
    // Adds 1000 merges from the bottom up, so the ascending order must come from the sheet and not
    // from the order of the calls.
    for (int row = 2000; row >= 2; row -= 2)
        sheet->range(QStringLiteral("B%1:AE%2").arg(row).arg(row + 1)).setMergeCells(true);
    ASSERT_EQ(sheet->mergedAreas().size(), 1000u);
    EXPECT_EQ(sheet->mergedAreas().front(), (xl::Area{2, 2, 3, 31}));
    sheet->range(QStringLiteral("A3:C4")).setMergeCells(true); // overlaps rows 2-3 and 4-5
    // The new area overlaps B2:AE3 and B4:AE5, so two go and one comes: 1000 - 2 + 1 = 999. It
    // begins in row 3 and is now first, followed by the untouched merge of rows 6 and 7.
    EXPECT_EQ(sheet->mergedAreas().size(), 999u);
    EXPECT_EQ(sheet->mergedAreas().front(), (xl::Area{3, 1, 4, 3}));
    EXPECT_EQ(sheet->mergedAreas()[1], (xl::Area{6, 2, 7, 31}));
}

// ---- page breaks

TEST(EnginePageBreaks, AreKeptAscendingOncePerRow)
{
    auto sheet = newSheet();
    auto breaks = sheet->hPageBreaks();
    breaks.add(sheet->range(QStringLiteral("B82:AE82")));
    breaks.add(sheet->range(QStringLiteral("B41")));
    breaks.add(sheet->range(QStringLiteral("C82")));
    breaks.add(sheet->range(QStringLiteral("A1"))); // nothing lies above row 1
    // Only the row of a range counts: B82:AE82 and C82 mean the same break and give one entry. The
    // list is ascending although row 82 was added before row 41.
    EXPECT_EQ(sheet->pageBreaks(), (std::vector<int>{41, 82}));
    auto other = newSheet();
    // A break collection belongs to one sheet and refuses a range of another, whose row number
    // would otherwise be taken over silently.
    EXPECT_THROW(breaks.add(other->range(QStringLiteral("A5"))), xl::Error);
}

} // namespace
