/*
 * Checks the container that holds the written cells of one sheet row in ascending column order.
 * insert() takes the position from its caller, so the helper rowOf works it out first. Rows of
 * different sizes are used because a single cell sits inside the row object while more cells need
 * heap memory, and erasing, copying and moving must work for both.
 */
#include "automation/StoredRow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using xl::detail::StoredRow;
using xl::detail::WrittenCell;

std::vector<int> columns(const StoredRow& row)
{
    std::vector<int> cols;
    for (const WrittenCell& w : row.cells())
        cols.push_back(w.col);
    return cols;
}

// Fills a row cell by cell, each at its place among the columns before it.
StoredRow rowOf(const std::vector<int>& cols)
{
    StoredRow row;
    for (int c : cols) {
        // Stops at the first column that is not smaller. With 2 and 5 already there, column 3
        // passes only the 2 and goes in at index 1.
        std::size_t at = 0;
        while (at < row.cells().size() && row.cells()[at].col < c)
            ++at;
        // The text start is ten times the column, so a cell that lost its values while being
        // shifted can be told.
        row.insert(at, WrittenCell{c, std::uint32_t(c * 10), 1, 0});
    }
    return row;
}

TEST(StoredRow, KeepsCellsInOrderWhateverTheyWereWrittenIn)
{
    const struct {
        std::vector<int> written;
        std::vector<int> kept;
    } cases[] = {
        {{}, {}},
        {{5}, {5}},
        {{5, 2}, {2, 5}},
        {{2, 5, 3, 1, 9}, {1, 2, 3, 5, 9}},
        {{30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20},
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    };
    for (const auto& c : cases) {
        const StoredRow row = rowOf(c.written);
        EXPECT_EQ(columns(row), c.kept);
        for (const WrittenCell& w : row.cells())
            EXPECT_EQ(w.textStart, std::uint32_t(w.col * 10))
                << "the cell's own values move with it";
    }
}

TEST(StoredRow, OneCellTakesNoMemoryOfItsOwn)
{
    StoredRow row = rowOf({7});
    // Zero heap capacity means the one cell is stored in the row itself; the second one forces
    // memory for at least two.
    EXPECT_EQ(row.heapCapacity(), 0u);
    row.insert(1, WrittenCell{8, 0, 0, 0});
    EXPECT_GE(row.heapCapacity(), 2u);
}

TEST(StoredRow, ErasingLeavesTheOthersAndTheRowTakesCellsAgain)
{
    // Both bounds are inclusive: erasing 2 to 3 from {1, 2, 3, 4} leaves {1, 4}. A range that
    // holds no cell, such as 4 to 9 for {3}, changes nothing.
    const struct {
        std::vector<int> written;
        int col1, col2;
        std::vector<int> left;
    } cases[] = {
        {{3}, 3, 3, {}},          {{3}, 4, 9, {3}},          {{1, 2, 3, 4}, 2, 3, {1, 4}},
        {{1, 2, 3, 4}, 1, 4, {}}, {{1, 2, 3, 4}, 1, 3, {4}},
    };
    for (const auto& c : cases) {
        StoredRow row = rowOf(c.written);
        row.erase(c.col1, c.col2);
        EXPECT_EQ(columns(row), c.left);
        // Written again after the erase, in memory of its own or not.
        row.insert(0, WrittenCell{0, 0, 0, 0});
        std::vector<int> again{0};
        again.insert(again.end(), c.left.begin(), c.left.end());
        EXPECT_EQ(columns(row), again);
    }
}

TEST(StoredRow, CopiesAndMovesKeepTheCellsAndLeaveTheSourceUsable)
{
    for (const std::vector<int>& cols : {std::vector<int>{}, {4}, {4, 6}, {1, 2, 3, 4, 5}}) {
        StoredRow source = rowOf(cols);
        source.formats = 9;
        StoredRow copy(source);
        EXPECT_EQ(columns(copy), cols);
        EXPECT_EQ(copy.formats, 9u);
        // The assignment targets start with three cells and with one, so both heap and in-row
        // storage get replaced.
        StoredRow assigned = rowOf({1, 2, 3});
        assigned = source;
        EXPECT_EQ(columns(assigned), cols);
        StoredRow small = rowOf({8});
        small = assigned;
        EXPECT_EQ(columns(small), cols);

        StoredRow moved(std::move(source));
        EXPECT_EQ(columns(moved), cols);
        EXPECT_TRUE(source.cells().empty()); // NOLINT: a moved-from row is empty and usable
        source.insert(0, WrittenCell{2, 0, 0, 0});
        EXPECT_EQ(columns(source), std::vector<int>{2});
        StoredRow target = rowOf({1, 2});
        target = std::move(moved);
        EXPECT_EQ(columns(target), cols);

        std::vector<StoredRow> rows(3, copy); // grown, moved and copied as a sheet's rows are
        // Fifty rows go in at index 1, pushing two of the three copies to the end; the first and
        // last must still hold the original columns.
        rows.insert(rows.begin() + 1, 50, rowOf({3, 1}));
        EXPECT_EQ(columns(rows.front()), cols);
        EXPECT_EQ(columns(rows[1]), (std::vector<int>{1, 3}));
        EXPECT_EQ(columns(rows.back()), cols);
    }
}

} // namespace
