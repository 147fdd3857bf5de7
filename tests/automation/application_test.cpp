/*
 * Drives the engine's application object from its start to after quit. The tests create it by its
 * registered name, add or open workbooks, and reach cells either through held workbook and sheet
 * references or through the application, which acts on the last workbook added or opened. The quit
 * cases share one setup and then each check one consequence. The visible cases record what
 * setVisible(true) opens and compare it with the path each case expects.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vitaro::test::errorOf;
using vitaro::test::CaseName;
using vitaro::test::TempDir;

xl::AppRef start()
{
    return xl::CreateOleObject(QStringLiteral("Excel.Application"));
}

// starts picks the branch of the test: true expects an application with no workbooks, false an
// error whose message contains progId.
struct NameCase {
    std::string name;
    QString progId;
    bool starts;
};

class RegisteredName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RegisteredName, StartsOnlyTheSpreadsheetApplication)
{
    if (GetParam().starts) {
        const auto app = xl::CreateOleObject(GetParam().progId);
        EXPECT_EQ(app->workbooks().count(), 0);
    } else {
        const QString message = errorOf([&] { xl::CreateOleObject(GetParam().progId); });
        EXPECT_TRUE(message.contains(GetParam().progId)) << message.toStdString();
    }
}

// Letter case makes no difference, but the name is not trimmed: the one with a leading blank is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Engine, RegisteredName,
    ::testing::Values(NameCase{"Exact", QStringLiteral("Excel.Application"), true},
                      NameCase{"LowerCase", QStringLiteral("excel.application"), true},
                      NameCase{"UpperCase", QStringLiteral("EXCEL.APPLICATION"), true},
                      NameCase{"OtherApplication", QStringLiteral("Word.Application"), false},
                      NameCase{"Empty", QString(), false},
                      NameCase{"Padded", QStringLiteral(" Excel.Application"), false}),
    CaseName());

TEST(EngineApplication, StartHookCanRefuseTheStart)
{
    QStringList asked;
    // The hook is given the name as the caller wrote it, and the error it throws reaches the
    // caller with its text unchanged.
    vitaro::test::StartHookGuard hook([&](const QString& progId) {
        asked << progId;
        throw xl::Error(QStringLiteral("not installed"));
    });
    EXPECT_EQ(errorOf([] { start(); }), QStringLiteral("not installed"));
    // Comparing the whole list also shows that the hook ran just once for one start.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Excel.Application")});
}

TEST(EngineApplication, StartsWithTheApplicationDefaults)
{
    const auto app = start();
    EXPECT_FALSE(app->visible());
    EXPECT_TRUE(app->displayAlerts());
    EXPECT_EQ(app->sheetsInNewWorkbook(), 1);
    EXPECT_EQ(app->version(), QStringLiteral("16.0"));
    EXPECT_EQ(app->application(), app);
    EXPECT_FALSE(app->hasQuit());
}

TEST(EngineApplication, InstancesAreIndependent)
{
    const auto first = start();
    const auto second = start();
    first->workbooks().add();
    first->range(QStringLiteral("A1")).setValue(QStringLiteral("x"));
    EXPECT_EQ(second->workbooks().count(), 0);
    // The second application has no workbook, so there is nothing for range to act on, although
    // the first one has a filled A1.
    EXPECT_THROW(second->range(QStringLiteral("A1")), xl::Error);
}

TEST(EngineApplication, NewWorkbooksHaveSheetsInNewWorkbookSheets)
{
    const auto app = start();
    app->setSheetsInNewWorkbook(3);
    const auto book = app->workbooks().add();
    ASSERT_EQ(book->sheetsCount(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(book->worksheets(n)->name(), QStringLiteral("Sheet%1").arg(n));
    // Sheets are numbered from 1, so in a book of three both 0 and 4 are outside.
    EXPECT_THROW(book->worksheets(0), xl::Error);
    EXPECT_THROW(book->worksheets(4), xl::Error);
    // The setting has a lower and an upper limit: 0 and 256 are refused, while 3 was taken above.
    EXPECT_THROW(app->setSheetsInNewWorkbook(0), xl::Error);
    EXPECT_THROW(app->setSheetsInNewWorkbook(256), xl::Error);
}

TEST(EngineApplication, RangeAndWorksheetsActOnTheLastWorkbookAddedOrOpened)
{
    const auto app = start();
    // With no workbook yet, both calls through the application have no target and throw.
    EXPECT_THROW(app->worksheets(1), xl::Error);
    EXPECT_THROW(app->range(QStringLiteral("A1")), xl::Error);
    const auto older = app->workbooks().add();
    const auto newer = app->workbooks().add();
    app->range(QStringLiteral("B2")).setValue(QStringLiteral("here"));
    EXPECT_EQ(newer->worksheets(1)->range(QStringLiteral("B2")).value(), QStringLiteral("here"));
    // An untouched cell reads as an empty text, which shows that the write went to the newer book
    // only.
    EXPECT_EQ(older->worksheets(1)->range(QStringLiteral("B2")).value(), QString());
    EXPECT_EQ(app->worksheets(1), newer->worksheets(1));
    EXPECT_EQ(app->workbooks().count(), 2);
}

// ---- quit

struct AfterQuit {
    // The references are taken before quit(), so a check can tell what lives on through a held
    // object from what can still be reached through the application.
    xl::AppRef app;
    xl::BookRef book;
    xl::SheetRef sheet;
    // A folder for the cases that open or save a file.
    TempDir dir;
};

// check runs after quit() and may change what it is given, since every case gets an AfterQuit of
// its own.
struct QuitCase {
    std::string name;
    std::function<void(AfterQuit&)> check;
};

class Quit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quit, ClosesWorkbooksButHeldObjectsKeepAnswering)
{
    AfterQuit q;
    q.app = start();
    q.book = q.app->workbooks().add();
    q.sheet = q.book->worksheets(1);
    // Several checks look for this text, either to find it again or to tell this sheet from a new
    // one.
    q.sheet->range(QStringLiteral("A1")).setValue(QStringLiteral("kept"));
    q.app->quit();
    EXPECT_TRUE(q.app->hasQuit());
    GetParam().check(q);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Quit,
    ::testing::Values(
        QuitCase{"HeldSheetKeepsItsCells",
                 [](AfterQuit& q) {
                     EXPECT_EQ(q.sheet->range(QStringLiteral("A1")).value(),
                               QStringLiteral("kept"));
                     // Reading old cells is not enough: a held sheet must also take new values.
                     q.sheet->range(QStringLiteral("A2")).setValue(QStringLiteral("more"));
                     EXPECT_EQ(q.sheet->range(QStringLiteral("A2")).value(),
                               QStringLiteral("more"));
                 }},
        QuitCase{"HeldWorkbookKeepsItsSheets",
                 [](AfterQuit& q) { EXPECT_EQ(q.book->worksheets(1), q.sheet); }},
        QuitCase{"NoWorkbookIsOpen",
                 [](AfterQuit& q) { EXPECT_EQ(q.app->workbooks().count(), 0); }},
        QuitCase{"RangeThroughTheApplicationIsAnError",
                 [](AfterQuit& q) { EXPECT_THROW(q.app->range(QStringLiteral("A1")), xl::Error); }},
        QuitCase{"WorksheetsThroughTheApplicationIsAnError",
                 [](AfterQuit& q) { EXPECT_THROW(q.app->worksheets(1), xl::Error); }},
        QuitCase{"OpenWorksAgain",
                 [](AfterQuit& q) {
                     const QString path = q.dir.file(QStringLiteral("t.csv"));
                     vitaro::test::writeAll(path, "a,b\r\n");
                     // The opened file becomes the workbook that the application acts on, so B1 is
                     // the second field of its only row.
                     q.app->workbooks().open(path);
                     EXPECT_EQ(q.app->range(QStringLiteral("B1")).value(), QStringLiteral("b"));
                 }},
        QuitCase{"AddWorksAgain",
                 [](AfterQuit& q) {
                     q.app->workbooks().add();
                     // An empty A1 shows that the new workbook is the target. The held sheet still
                     // has "kept" in that cell.
                     EXPECT_EQ(q.app->range(QStringLiteral("A1")).value(), QString());
                 }},
        QuitCase{"HeldSheetCanStillBeSaved",
                 [](AfterQuit& q) {
                     const QString path = q.dir.file(QStringLiteral("after.csv"));
                     q.sheet->saveAs(path, xl::xlCSV);
                     // One filled cell makes one CSV row, ended by CR LF.
                     EXPECT_EQ(vitaro::test::readAll(path), QByteArray("kept\r\n"));
                 }}),
    CaseName());

// ---- Visible := true after a save

struct VisibleCase {
    std::string name;
    // Acts on a new application with one workbook; returns the path expected to be opened,
    // or an empty text when nothing may be opened.
    std::function<QString(xl::Application&, xl::Worksheet&, const TempDir&)> act;
};

class VisibleOpens : public ::testing::TestWithParam<VisibleCase> {};

// The outcome is decided at the moment the application turns visible, by the active workbook and
// how it was last saved. The list of opened paths must match exactly, so an extra path or a second
// opening fails as well.
TEST_P(VisibleOpens, TheSavedWorkbookOnlyAfterAnXlsxSave)
{
    // The guard has to be in place before act runs, because one case calls setVisible(true)
    // itself.
    vitaro::test::OpenerGuard opener;
    TempDir dir;
    const auto app = start();
    const auto sheet = app->workbooks().add()->worksheets(1);
    const QString expected = GetParam().act(*app, *sheet, dir);
    app->setVisible(true);
    EXPECT_TRUE(app->visible());
    EXPECT_EQ(opener.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Engine, VisibleOpens,
    ::testing::Values(
        VisibleCase{"SavedAsXlsx",
                    [](xl::Application&, xl::Worksheet& s, const TempDir& d) {
                        s.saveAs(d.file(QStringLiteral("out.xlsx")), xl::xlOpenXMLWorkbook);
                        return d.file(QStringLiteral("out.xlsx"));
                    }},
        VisibleCase{"SavedWithoutExtension",
                    [](xl::Application&, xl::Worksheet& s, const TempDir& d) {
                        // The name is given without an extension and .xlsx is added on saving, so
                        // the path to be opened differs from the one passed in.
                        s.saveAs(d.file(QStringLiteral("out")), xl::xlOpenXMLWorkbook);
                        return d.file(QStringLiteral("out.xlsx"));
                    }},
        VisibleCase{"NeverSaved",
                    [](xl::Application&, xl::Worksheet&, const TempDir&) { return QString(); }},
        VisibleCase{"SavedAsCsv",
                    [](xl::Application&, xl::Worksheet& s, const TempDir& d) {
                        // A CSV save leaves nothing to open, even though the workbook now has a
                        // file.
                        s.saveAs(d.file(QStringLiteral("out.csv")), xl::xlCSV);
                        return QString();
                    }},
        VisibleCase{"XlsxThenCsv",
                    [](xl::Application&, xl::Worksheet& s, const TempDir& d) {
                        s.saveAs(d.file(QStringLiteral("out.xlsx")), xl::xlOpenXMLWorkbook);
                        // The last save decides: after the CSV save the earlier xlsx file is no
                        // longer opened.
                        s.saveAs(d.file(QStringLiteral("out.csv")), xl::xlCSV);
                        return QString();
                    }},
        VisibleCase{"AnotherWorkbookIsActive",
                    [](xl::Application& a, xl::Worksheet& s, const TempDir& d) {
                        s.saveAs(d.file(QStringLiteral("out.xlsx")), xl::xlOpenXMLWorkbook);
                        // The new, unsaved workbook becomes the active one, so the saved one
                        // behind it is not opened.
                        a.workbooks().add();
                        return QString();
                    }},
        VisibleCase{"AlreadyVisible",
                    [](xl::Application& a, xl::Worksheet& s, const TempDir& d) {
                        // The application is visible before the save, so the later
                        // setVisible(true) is no change from hidden to visible. The save itself
                        // must not open anything either.
                        a.setVisible(true);
                        s.saveAs(d.file(QStringLiteral("out.xlsx")), xl::xlOpenXMLWorkbook);
                        return QString();
                    }},
        VisibleCase{"AfterQuit",
                    [](xl::Application& a, xl::Worksheet& s, const TempDir& d) {
                        s.saveAs(d.file(QStringLiteral("out.xlsx")), xl::xlOpenXMLWorkbook);
                        // quit() closes the workbook, so none is left to open, although it was
                        // saved as xlsx.
                        a.quit();
                        return QString();
                    }}),
    CaseName());

TEST(EngineApplication, HidingOpensNothing)
{
    vitaro::test::OpenerGuard opener;
    TempDir dir;
    const auto app = start();
    app->workbooks().add()->worksheets(1)->saveAs(dir.file(QStringLiteral("o.xlsx")),
                                                  xl::xlOpenXMLWorkbook);
    // The workbook was saved as xlsx, so only the value false keeps it from being opened.
    app->setVisible(false);
    EXPECT_TRUE(opener.opened.isEmpty());
    // The workbook is reached through the application here, and its full name has followed the
    // save. fileName() leaves the folder out of the comparison.
    EXPECT_EQ(QFileInfo(app->worksheets(1)->workbook()->fullName()).fileName(),
              QStringLiteral("o.xlsx"));
}

} // namespace
