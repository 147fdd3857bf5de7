/*
 * Checks what a failed saveAs leaves behind, for CSV and for xlsx. One suite saves to paths whose
 * folder cannot take a file; the other saves over an existing file while a fault injector makes
 * one named step fail. Both start from the same small sheet and then look at three things: the
 * message names the path, the bytes already on disk are unchanged, and the workbook still has no
 * full name. Fault cases that a save does not run into must instead end with the new content in
 * place.
 */
#include "EngineTestSupport.h"
#include "UsersMessage.h"
#include "automation/Engine.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using vitaro::io::Step;
using vitaro::test::errorOf;
using vitaro::test::readAll;
using vitaro::test::CaseName;
using vitaro::test::TempDir;
using vitaro::test::writeAll;

xl::SheetRef sheetWithText()
{
    auto sheet = vitaro::test::newSheet();
    sheet->range(QStringLiteral("A1")).setValue(QStringLiteral("new"));
    sheet->range(QStringLiteral("B1")).setValue(QString(100000, u'x')); // more than one write
    return sheet;
}

struct TargetCase {
    std::string name;
    int format;
    QString relative; // under a folder that holds the file "plain"
};

class UnwritableTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(UnwritableTarget, IsAnErrorNamingThePath)
{
    TempDir dir;
    // "plain" is a regular file, so the relative path "plain/set.csv" uses a file as a folder. Its
    // bytes are compared afterwards to show that the failed save left it alone.
    writeAll(dir.file(QStringLiteral("plain")), "keep");
    const QString path = dir.file(GetParam().relative);
    auto sheet = sheetWithText();
    const QString message = errorOf([&] { sheet->saveAs(path, GetParam().format); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    vitaro::test::expectUsersMessage(message, path);
    EXPECT_EQ(readAll(dir.file(QStringLiteral("plain"))), QByteArray("keep"));
    // A new workbook has no full name until a save succeeds, so a failed one must not record the
    // path.
    EXPECT_TRUE(sheet->workbook()->fullName().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, UnwritableTarget,
    ::testing::Values(
        TargetCase{"CsvFolderIsAFile", xl::xlCSV, QStringLiteral("plain/set.csv")},
        TargetCase{"CsvMissingFolder", xl::xlCSV, QStringLiteral("nowhere/set.csv")},
        TargetCase{"XlsxFolderIsAFile", xl::xlOpenXMLWorkbook, QStringLiteral("plain/out.xlsx")},
        TargetCase{"XlsxMissingFolder", xl::xlOpenXMLWorkbook, QStringLiteral("nowhere/out.xlsx")}),
    CaseName());

struct FaultCase {
    std::string name;
    int format;
    Step step;
    bool fails; // false: the save never asks for that step
};

class InjectedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InjectedFault, LeavesTheOldFileAsItWas)
{
    const FaultCase& c = GetParam();
    TempDir dir;
    const QString name =
        c.format == xl::xlCSV ? QStringLiteral("target.csv") : QStringLiteral("target.xlsx");
    const QString path = dir.file(name);
    writeAll(path, "old bytes");
    auto sheet = sheetWithText();
    bool thrown = false;
    {
        // The lambda holds its own copy of the step and answers true for that step on whichever
        // path is asked about. The guard lives in this inner block, so the checks further down run
        // after it is gone.
        vitaro::test::FaultInjectorGuard guard(
            [failing = c.step](Step step, const QString&) { return step == failing; });
        try {
            sheet->saveAs(path, c.format);
        } catch (const xl::Error& e) {
            thrown = true;
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)))
                << e.message().toStdString();
            vitaro::test::expectUsersMessage(e.message(), path);
        }
    }
    // Checked outside the catch block, since a save that wrongly succeeded would not get in there.
    EXPECT_EQ(thrown, c.fails);
    // After a failure the old bytes must still be there; otherwise A1 and the start of B1 make the
    // CSV begin with "new,x".
    if (c.fails)
        EXPECT_EQ(readAll(path), QByteArray("old bytes"));
    else if (c.format == xl::xlCSV)
        EXPECT_TRUE(readAll(path).startsWith("new,x"));
    else
        EXPECT_EQ(vitaro::test::xlsxFacts(path)[u"cells"][u"A1"][u"value"].toString(),
                  QStringLiteral("new"));
    // no temporary file is left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    EXPECT_EQ(sheet->workbook()->fullName().isEmpty(), c.fails);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, InjectedFault,
    ::testing::Values(FaultCase{"CsvCreate", xl::xlCSV, Step::Create, true},
                      FaultCase{"CsvWrite", xl::xlCSV, Step::Write, true},
                      FaultCase{"CsvSync", xl::xlCSV, Step::Sync, true},
                      FaultCase{"CsvRename", xl::xlCSV, Step::Rename, true},
                      FaultCase{"CsvRemove", xl::xlCSV, Step::Remove, false},
                      FaultCase{"XlsxCreate", xl::xlOpenXMLWorkbook, Step::Create, true},
                      FaultCase{"XlsxSync", xl::xlOpenXMLWorkbook, Step::Sync, true},
                      FaultCase{"XlsxRename", xl::xlOpenXMLWorkbook, Step::Rename, true},
                      // the library writes the file's bytes itself
                      FaultCase{"XlsxWrite", xl::xlOpenXMLWorkbook, Step::Write, false},
                      FaultCase{"XlsxRemove", xl::xlOpenXMLWorkbook, Step::Remove, false}),
    CaseName());

} // namespace
