/*
 * Checks the conversion between a record and its row of table cells in both directions. Each case
 * reads a row, compares the record, writes it back and compares the cells, then reads the written
 * row once more. Rows of the wrong length are tolerated on reading, but writing produces the full
 * number of fields, so a round trip normalises a row without changing the record.
 */
#include "TestSupport.h"
#include "sheet/Record.h"

#include <gtest/gtest.h>

namespace vitaro {
namespace {

using namespace Qt::StringLiterals;

// The summary has a comma and quotes and the details a line break, none of which may be altered,
// as cells hold plain text without CSV quoting.
Record fullRecord()
{
    Record r;
    r.startDate = u"2020/04/01/"_s;
    r.endDate = u"2021/03/31/"_s;
    r.summary = u"概要, \"引用\""_s;
    r.environment = u"Linux"_s;
    r.language = u"C++"_s;
    r.roles = {true, false, true, false, false, false, false, true};
    r.details = u"1行目\r\n2行目"_s;
    return r;
}

// The input and written rows are kept apart because they differ whenever the input is short, too
// long or has odd flags.
struct RowCase {
    std::string name;
    records::Row row;
    Record record; // what fromRow reads
    records::Row written; // what toRow of that record writes
};

class RecordRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(RecordRows, ReadAndWrittenByColumn)
{
    const RowCase& c = GetParam();
    const Record read = Record::fromRow(c.row);
    EXPECT_EQ(read, c.record);
    const records::Row written = read.toRow();
    EXPECT_EQ(written.size(), records::kFieldCount);
    EXPECT_EQ(written, c.written);
    // What toRow writes reads back as the same record.
    EXPECT_EQ(Record::fromRow(written), read);
}

const records::Row kZeroRoles{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};

// Lays out a row in column order: five text fields, eight roles and the details, 14 cells in all.
records::Row rowOf(const QStringList& first, const records::Row& roles, const QString& details)
{
    return first + roles + QStringList{details};
}

// Roles 0, 2 and 7 are set in fullRecord(), so those cells hold "-1" and the others "0".
const records::Row kFullRow =
    rowOf({u"2020/04/01/"_s, u"2021/03/31/"_s, u"概要, \"引用\""_s, u"Linux"_s, u"C++"_s},
          {u"-1"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s}, u"1行目\r\n2行目"_s);

Record firstFields(const QString& start, const QString& end = {})
{
    Record r;
    r.startDate = start;
    r.endDate = end;
    return r;
}

// Missing cells read as empty text or unset roles. An empty row is therefore written back as 14
// cells, with "0" in the eight role columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordRows,
    ::testing::Values(
        RowCase{"Full", kFullRow, fullRecord(), kFullRow},
        RowCase{"Empty", {}, Record{}, rowOf({{}, {}, {}, {}, {}}, kZeroRoles, {})},
        RowCase{"OneCell",
                {u"2020/1/2"_s},
                firstFields(u"2020/1/2"_s),
                rowOf({u"2020/1/2"_s, {}, {}, {}, {}}, kZeroRoles, {})},
        RowCase{"TwoCells",
                {u"a"_s, u"b"_s},
                firstFields(u"a"_s, u"b"_s),
                rowOf({u"a"_s, u"b"_s, {}, {}, {}}, kZeroRoles, {})},
        // Thirteen cells: the details are missing, the roles are there.
        RowCase{"NoDetails", kFullRow.mid(0, 13),
                [] {
                    Record r = fullRecord();
                    r.details.clear();
                    return r;
                }(),
                kFullRow.mid(0, 13) + QStringList{QString()}},
        // Only "-1" is a set role; any other flag is written back as "0".
        RowCase{"OtherFlags",
                rowOf({{}, {}, {}, {}, {}},
                      {u"1"_s, u"-1 "_s, u"true"_s, QString(), u"-1"_s, u"0"_s, u"x"_s, u"-01"_s},
                      u"d"_s),
                [] {
                    // The flag is compared as exact text: "-1 " with a space and "-01" do not
                    // count, which leaves only the fifth role set.
                    Record r;
                    r.roles = {false, false, false, false, true, false, false, false};
                    r.details = u"d"_s;
                    return r;
                }(),
                rowOf({{}, {}, {}, {}, {}},
                      {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s}, u"d"_s)},
        // Cells past N are not part of the record.
        RowCase{"Longer", kFullRow + QStringList{u"extra"_s}, fullRecord(), kFullRow}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace vitaro
