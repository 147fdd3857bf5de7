/*
 * Reads back a workbook made by openpyxl, so that the reader is tried on a package from an
 * independent writer. A helper runs the Python fixture script and passes its output to read(); the
 * test then checks sheet names, texts, merges, numbers and dates, once for each date system.
 */
#include "TestSupport.h"
#include "workbook/WorkbookReader.h"

#include <gtest/gtest.h>

namespace vitaro::workbook {
namespace {

using namespace Qt::StringLiterals;

// A workbook openpyxl writes (fixtures/openpyxl_workbook.py), read back.
Workbook writtenByOpenpyxl(const vitaro::test::TempDir& dir, const QStringList& options)
{
    const QString path = dir.file(u"openpyxl.xlsx"_s);
    QByteArray err;
    // The script takes the path to write first and its options after it.
    const int rc = vitaro::test::run(
        vitaro::test::python3(),
        QStringList{vitaro::test::testDataDir() + u"/workbook/fixtures/openpyxl_workbook.py"_s,
                    path} +
            options,
        nullptr, &err);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. The script's
    // error output explains a failure.
    EXPECT_EQ(rc, 0) << err.toStdString();
    return read(path);
}

QString textAt(const Worksheet& sheet, int row, int column)
{
    // Rows count from 1 and columns from 0, so (1, 0) is A1. A missing cell becomes a visible text
    // and fails the comparison instead of dereferencing null.
    const Cell* c = sheet.find(row, column);
    return c ? c->text : u"(none)"_s;
}

TEST(OpenpyxlWorkbook, CellsMergesAndDatesInBothSystems)
{
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904);
        vitaro::test::TempDir dir;
        const Workbook book =
            writtenByOpenpyxl(dir, date1904 ? QStringList{u"--1904"_s} : QStringList());
        EXPECT_EQ(book.date1904, date1904);
        ASSERT_EQ(book.sheets.size(), 3u);
        EXPECT_EQ(book.sheets[0].name, u"経歴書"_s);
        EXPECT_EQ(book.sheets[1].name, u"案件"_s);
        EXPECT_EQ(book.sheets[2].name, u"空"_s);
        EXPECT_TRUE(book.sheets[2].cells.empty());

        const Worksheet& s = book.sheets[0];
        EXPECT_EQ(textAt(s, 1, 0), u"職務経歴書"_s);
        EXPECT_EQ(textAt(s, 2, 1), u"山田 太郎"_s);
        EXPECT_EQ(textAt(s, 6, 0), u"備考\r\n二行目"_s);
        ASSERT_EQ(s.merges.size(), 2u);
        EXPECT_EQ(cellName(s.merges[1].firstRow, s.merges[1].firstColumn), u"B2"_s);
        EXPECT_EQ(cellName(s.merges[1].lastRow, s.merges[1].lastColumn), u"D3"_s);

        const Cell* birth = s.find(4, 1);
        ASSERT_NE(birth, nullptr);
        EXPECT_EQ(birth->kind, ValueKind::Number);
        EXPECT_TRUE(birth->isDate);
        EXPECT_EQ(birth->numberFormat, u"yyyy/m/d"_s);
        // The serial stored for this day differs by 1462 between the two systems, yet both passes
        // must arrive at the same day.
        EXPECT_EQ(serialDate(birth->number, book.date1904), QDate(1976, 6, 19));
        const Cell* joined = s.find(4, 2);
        ASSERT_NE(joined, nullptr);
        EXPECT_TRUE(joined->isDate);
        EXPECT_EQ(serialDate(joined->number, book.date1904), QDate(2019, 4, 1));

        const Cell* years = s.find(5, 1);
        ASSERT_NE(years, nullptr);
        EXPECT_EQ(years->number, 12.5);
        EXPECT_FALSE(years->isDate);
        EXPECT_EQ(years->numberFormat, u"0.0"_s);
        EXPECT_EQ(s.find(5, 2)->kind, ValueKind::Boolean);
        EXPECT_EQ(s.find(100, 25)->number, 42);
        // The exact count also catches surplus cells that the checks above do not look at.
        EXPECT_EQ(s.cells.size(), 11u);

        EXPECT_EQ(textAt(book.sheets[1], 2, 1), u"在庫管理システム"_s);
        EXPECT_EQ(book.sheets[1].find(2, 2)->number, 3);
    }
}

} // namespace
} // namespace vitaro::workbook
