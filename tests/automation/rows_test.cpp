/*
 * Checks that inserting and deleting whole rows carries along all that is tied to a row: texts,
 * borders, merges, page breaks and the print area. The table-driven cases build the same small
 * sheet, shift it once and compare a snapshot of its state with the expected one. The remaining
 * tests cover refused calls, many rows, the last row of the sheet and the print area.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vitaro::test::errorOf;
using vitaro::test::newSheet;
using vitaro::test::CaseName;
using vitaro::test::texts;

// What rows 1..8 of a sheet hold: column A's texts, the rows whose B cell has a bottom
// edge, the merged areas and the page breaks.
struct Rows {
    QStringList a;
    // Stands for the formats of a row: a border that stays behind while its text moves shows up
    // here.
    std::vector<int> framed;
    std::vector<xl::Area> merges;
    std::vector<int> breaks;
    // Compares all four members, so one EXPECT_EQ covers the whole state of the sheet.
    bool operator==(const Rows&) const = default;
};

// Lets gtest show both snapshots readably when they differ; areas are printed as
// row:column-row:column.
void PrintTo(const Rows& rows, std::ostream* os)
{
    *os << "a=" << rows.a.join(u'|').toStdString() << " framed=";
    for (int f : rows.framed)
        *os << f << ' ';
    *os << "merges=";
    for (const auto& m : rows.merges)
        *os << m.row1 << ':' << m.col1 << '-' << m.row2 << ':' << m.col2 << ' ';
    *os << "breaks=";
    for (int b : rows.breaks)
        *os << b << ' ';
}

Rows rowsOf(xl::Worksheet& sheet)
{
    Rows rows;
    // Eight rows leave room for the five of the sample to move down and still be seen, with empty
    // rows after them. Merges and breaks are not cut off at row 8, they are taken for the whole
    // sheet.
    for (int r = 1; r <= 8; ++r) {
        rows.a << sheet.range(QStringLiteral("A%1").arg(r)).value();
        const xl::Cell* b = sheet.cell(r, 2);
        // The cell may exist without a bottom line, so the line style is tested as well as the
        // pointer.
        if (b && b->format.bottom.lineStyle != 0)
            rows.framed.push_back(r);
    }
    rows.merges = sheet.mergedAreas();
    rows.breaks = sheet.pageBreaks();
    return rows;
}

// r1..r5 in A1:A5, a framed B3, merges C2:D2 and C4:D5, breaks above rows 3 and 5.
xl::SheetRef sample()
{
    // Each piece sits where a shift can go wrong: a merge of one row, a merge over two rows that
    // can be split, and breaks in the middle and inside that merge.
    auto sheet = newSheet();
    for (int r = 1; r <= 5; ++r)
        sheet->range(QStringLiteral("A%1").arg(r)).setValue(QStringLiteral("r%1").arg(r));
    sheet->range(QStringLiteral("B3")).borders(9).setWeight(4);
    sheet->range(QStringLiteral("C2:D2")).setMergeCells(true);
    sheet->range(QStringLiteral("C4:D5")).setMergeCells(true);
    sheet->hPageBreaks().add(sheet->range(QStringLiteral("A3")));
    sheet->hPageBreaks().add(sheet->range(QStringLiteral("A5")));
    return sheet;
}

// rows may be any range, even a single cell, since the test widens it to whole rows. after
// describes the sheet once the shift is done, in the new row numbers.
struct ShiftCase {
    std::string name;
    QString rows;
    bool insert;
    Rows after;
};

class RowShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(RowShift, MovesValuesFormatsMergesAndBreaks)
{
    auto sheet = sample();
    // insert and remove accept only whole rows, hence entireRow; "B5:B6" becomes rows 5 and 6.
    xl::Range whole = sheet->range(GetParam().rows).entireRow();
    if (GetParam().insert)
        whole.insert();
    else
        whole.remove();
    EXPECT_EQ(rowsOf(*sheet), GetParam().after);
}

// Rows at or below an insertion move down. Inserting two rows at row 5, inside the merge of rows 4
// to 5, stretches it to rows 4 to 7 and moves the break from 5 to 7. Deleting shrinks a merge by
// the rows it loses and drops it when none is left. A break above a deleted row goes with it:
// deleting row 3 turns the breaks 3 and 5 into just 4, while deleting row 2 gives 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Engine, RowShift,
    ::testing::Values(
        ShiftCase{"InsertAboveRow3",
                  QStringLiteral("A3"),
                  true,
                  {texts({u"r1", u"r2", u"", u"r3", u"r4", u"r5", u"", u""}),
                   {4},
                   {{2, 3, 2, 4}, {5, 3, 6, 4}},
                   {4, 6}}},
        ShiftCase{"InsertTwoInsideAMerge",
                  QStringLiteral("B5:B6"),
                  true,
                  {texts({u"r1", u"r2", u"r3", u"r4", u"", u"", u"r5", u""}),
                   {3},
                   {{2, 3, 2, 4}, {4, 3, 7, 4}},
                   {3, 7}}},
        ShiftCase{"InsertAtTheTop",
                  QStringLiteral("A1"),
                  true,
                  {texts({u"", u"r1", u"r2", u"r3", u"r4", u"r5", u"", u""}),
                   {4},
                   {{3, 3, 3, 4}, {5, 3, 6, 4}},
                   {4, 6}}},
        ShiftCase{"DeleteRow3",
                  QStringLiteral("A3"),
                  false,
                  {texts({u"r1", u"r2", u"r4", u"r5", u"", u"", u"", u""}),
                   {},
                   {{2, 3, 2, 4}, {3, 3, 4, 4}},
                   {4}}},
        ShiftCase{
            "DeleteAWholeMerge",
            QStringLiteral("A4:A5"),
            false,
            {texts({u"r1", u"r2", u"r3", u"", u"", u"", u"", u""}), {3}, {{2, 3, 2, 4}}, {3}}},
        ShiftCase{"DeletePartOfAMerge",
                  QStringLiteral("A5"),
                  false,
                  {texts({u"r1", u"r2", u"r3", u"r4", u"", u"", u"", u""}),
                   {3},
                   {{2, 3, 2, 4}, {4, 3, 4, 4}},
                   {3}}},
        ShiftCase{
            "DeleteRow2",
            QStringLiteral("A2"),
            false,
            {texts({u"r1", u"r3", u"r4", u"r5", u"", u"", u"", u""}), {2}, {{3, 3, 4, 4}}, {2, 4}}},
        ShiftCase{"DeleteTheFirstRow",
                  QStringLiteral("A1"),
                  false,
                  {texts({u"r2", u"r3", u"r4", u"r5", u"", u"", u"", u""}),
                   {2},
                   {{1, 3, 1, 4}, {3, 3, 4, 4}},
                   {2, 4}}},
        ShiftCase{"DeleteBelowEverything",
                  QStringLiteral("A9:A20"),
                  false,
                  {texts({u"r1", u"r2", u"r3", u"r4", u"r5", u"", u"", u""}),
                   {3},
                   {{2, 3, 2, 4}, {4, 3, 5, 4}},
                   {3, 5}}}),
    CaseName());

TEST(EngineRows, OnlyWholeRowsCanBeInsertedOrDeleted)
{
    auto sheet = sample();
    const Rows before = rowsOf(*sheet);
    errorOf([&] { sheet->range(QStringLiteral("A3")).insert(); });
    // XFD is the last column, so this range is one column short of a whole row and must be refused
    // like a single cell.
    errorOf([&] { sheet->range(QStringLiteral("A1:XFC1")).remove(); });
    EXPECT_EQ(rowsOf(*sheet), before);
    sheet->range(QStringLiteral("A1:XFD1")).remove(); // a whole row written out
    EXPECT_EQ(sheet->range(QStringLiteral("A1")).value(), QStringLiteral("r2"));
}

TEST(EngineRows, InsertingAtTheTopOfManyRowsKeepsEveryRow)
{
    auto sheet = newSheet();
    // Each row holds its own number in fourteen columns, so a lost, doubled or swapped row can be
    // told by its text.
    for (int r = 1; r <= 10000; ++r)
        sheet->range(QStringLiteral("A%1:N%1").arg(r)).setValue(QString::number(r));
    sheet->range(QStringLiteral("A1")).entireRow().insert();
    EXPECT_EQ(sheet->usedRows(), 10001);
    EXPECT_EQ(sheet->range(QStringLiteral("A1")).value(), QString());
    EXPECT_EQ(sheet->range(QStringLiteral("N2")).value(), QStringLiteral("1"));
    // Old row 10000 is now row 10001. The check in column N shows that the row moved over its full
    // width.
    EXPECT_EQ(sheet->range(QStringLiteral("N10001")).value(), QStringLiteral("10000"));
}

TEST(EngineRows, InsertRefusesToPushCellsOffTheSheet)
{
    auto sheet = newSheet();
    sheet->range(QStringLiteral("A1")).setValue(QStringLiteral("top"));
    // Row 1048576 is the last one a sheet has, so any insertion above it would push this text out.
    sheet->range(QStringLiteral("A1048576")).setValue(QStringLiteral("last"));
    errorOf([&] { sheet->range(QStringLiteral("A2")).entireRow().insert(); });
    EXPECT_EQ(sheet->range(QStringLiteral("A1048576")).value(), QStringLiteral("last"));
    EXPECT_EQ(sheet->range(QStringLiteral("A2")).value(), QString());
    // below the last cell nothing moves off the sheet
    sheet->range(QStringLiteral("A1048576")).entireRow().remove();
    // The same insertion that was refused above now works, since the last row has been emptied. It
    // starts below row 1, so "top" stays where it is.
    sheet->range(QStringLiteral("A2")).entireRow().insert();
    EXPECT_EQ(sheet->range(QStringLiteral("A1")).value(), QStringLiteral("top"));
}

TEST(EngineRows, PrintAreaMovesWithItsRows)
{
    auto sheet = newSheet();
    sheet->pageSetup().setPrintArea(QStringLiteral("A3:AE10"));
    sheet->range(QStringLiteral("A1")).entireRow().insert();
    // Rows 3 to 10 became 4 to 11; the columns A to AE, 1 to 31, are not affected.
    EXPECT_EQ(sheet->pageSettings().printArea, (xl::Area{4, 1, 11, 31}));
    sheet->range(QStringLiteral("A5:A6")).entireRow().remove();
    // Both deleted rows lie inside the area, so its start stays at 4 and its end goes from 11 to
    // 9.
    EXPECT_EQ(sheet->pageSettings().printArea, (xl::Area{4, 1, 9, 31}));
    // Rows 1 to 20 cover the whole area, so no row of it is left. The flag tells that there is
    // none, so it has to be read before printArea is used.
    sheet->range(QStringLiteral("A1:A20")).entireRow().remove();
    EXPECT_FALSE(sheet->pageSettings().hasPrintArea);
}

} // namespace
