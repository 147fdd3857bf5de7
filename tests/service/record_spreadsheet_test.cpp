/*
 * Checks how CSVselecter_switch starts and quits the spreadsheet application and what that leaves
 * in the form's references. Quitting keeps them set, so a set reference does not prove a running
 * application; hasQuit tells. A start that fails with xl::Error becomes a message to the user,
 * while other exceptions pass to the caller. StartFails plays both failures through a global hook
 * that runs at a start.
 */
#include "Form2Fixture.h"
#include "TestSupport.h"

#include <stdexcept>

using namespace vitaro;

namespace {

const QString kCannotStart = QStringLiteral("Excelを起動できません");

// Plays an application that cannot be started, until the guard goes.
struct StartFails {
    // The hook fails a start by throwing, and what it throws decides how the form reacts.
    explicit StartFails(std::function<void(const QString&)> hook) { xl::setStartHook(std::move(hook)); }
    ~StartFails() { xl::setStartHook({}); }
};

class RecordSpreadsheet : public ::testing::Test {
protected:
    test::Form2Fixture f;
};

TEST_F(RecordSpreadsheet, StartRunsAHiddenSilentInstanceAndItsApplication)
{
    f.form2.CSVselecter_switch(true);
    ASSERT_TRUE(f.form2.setExcel3.isSet());
    EXPECT_FALSE(f.form2.setExcel3->visible());
    EXPECT_FALSE(f.form2.setExcel3->displayAlerts());
    EXPECT_EQ(f.form2.setExcel3->workbooks().count(), 0);
    // This reference names the application itself, not a workbook.
    EXPECT_TRUE(f.form2.setWorkbook3 == f.form2.setExcel3);
    EXPECT_FALSE(f.form2.setWorkSheet3.isSet());
    EXPECT_TRUE(f.dialogs.calls().isEmpty());
}

TEST_F(RecordSpreadsheet, EachStartMakesANewInstance)
{
    f.form2.CSVselecter_switch(true);
    const xl::AppRef first = f.form2.setExcel3;
    f.form2.CSVselecter_switch(false);
    EXPECT_TRUE(first->hasQuit());
    f.form2.CSVselecter_switch(true);
    EXPECT_FALSE(f.form2.setExcel3 == first);
    EXPECT_FALSE(f.form2.setExcel3->hasQuit());
}

TEST_F(RecordSpreadsheet, QuitKeepsTheReferences)
{
    f.form2.CSVselecter_switch(true);
    f.form2.CSVselecter_switch(false);
    ASSERT_TRUE(f.form2.setExcel3.isSet());
    EXPECT_TRUE(f.form2.setExcel3->hasQuit());
    EXPECT_TRUE(f.form2.setWorkbook3.isSet());
}

TEST_F(RecordSpreadsheet, FailedStartIsReportedAndUnsetsOnlyTheApplication)
{
    // A successful start comes first, so that both references are set and the failed one can be
    // seen to unset just setExcel3.
    f.form2.CSVselecter_switch(true);
    const xl::AppRef before = f.form2.setWorkbook3;
    StartFails fails([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    f.form2.CSVselecter_switch(true);
    EXPECT_EQ(f.dialogs.messages(), QStringList{kCannotStart});
    EXPECT_FALSE(f.form2.setExcel3.isSet());
    EXPECT_TRUE(f.form2.setWorkbook3 == before);
}

TEST_F(RecordSpreadsheet, QuitAfterAFailedStartDoesNothing)
{
    StartFails fails([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    f.form2.CSVselecter_switch(true);
    // Drops the message of the failed start, so the check sees what quitting alone reports.
    f.dialogs.clear();
    EXPECT_NO_THROW(f.form2.CSVselecter_switch(false));
    EXPECT_TRUE(f.dialogs.calls().isEmpty());
}

TEST_F(RecordSpreadsheet, ErrorsOfAnotherKindGoToTheCaller)
{
    StartFails fails([](const QString&) { throw std::runtime_error("out of handles"); });
    EXPECT_THROW(f.form2.CSVselecter_switch(true), std::runtime_error);
    EXPECT_TRUE(f.dialogs.calls().isEmpty());
}

} // namespace
