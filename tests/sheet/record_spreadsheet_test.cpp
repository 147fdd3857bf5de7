/*
 * Checks how the record store starts and stops the spreadsheet application it works through. A
 * start creates a fresh hidden instance and sets the application and workbooks references, and a
 * stop quits it but leaves both set. A failing start is simulated by a hook, which shows which
 * errors are translated for the user and what state the store is left in.
 */
#include "TestSupport.h"
#include "formats/Error.h"
#include "sheet/RecordStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vitaro;

namespace {

const QString kCannotStart = QStringLiteral("Excelを起動できません");

// Plays an application that cannot be started, until the guard goes.
struct StartFails {
    // The hook is shared by the whole process, so the destructor must clear it or later tests
    // could not start the application.
    explicit StartFails(std::function<void(const QString&)> hook) { xl::setStartHook(std::move(hook)); }
    ~StartFails() { xl::setStartHook({}); }
};

class RecordSpreadsheet : public ::testing::Test {
protected:
    RecordStore store;
};

TEST_F(RecordSpreadsheet, StartRunsAHiddenSilentInstanceAndItsApplication)
{
    store.start();
    ASSERT_TRUE(store.application().isSet());
    EXPECT_FALSE(store.application()->visible());
    EXPECT_FALSE(store.application()->displayAlerts());
    EXPECT_EQ(store.application()->workbooks().count(), 0);
    // Both references lead to the same instance. No table has been opened yet, hence no workbook
    // and no table sheet.
    EXPECT_TRUE(store.workbooks() == store.application());
    EXPECT_FALSE(store.tableSheet().isSet());
}

TEST_F(RecordSpreadsheet, EachStartMakesANewInstance)
{
    store.start();
    // Keeping this reference allows the old instance to be asked whether it quit and compared with
    // the new one.
    const xl::AppRef first = store.application();
    store.stop();
    EXPECT_TRUE(first->hasQuit());
    store.start();
    EXPECT_FALSE(store.application() == first);
    EXPECT_FALSE(store.application()->hasQuit());
}

TEST_F(RecordSpreadsheet, QuitKeepsTheReferences)
{
    store.start();
    store.stop();
    ASSERT_TRUE(store.application().isSet());
    EXPECT_TRUE(store.application()->hasQuit());
    EXPECT_TRUE(store.workbooks().isSet());
}

TEST_F(RecordSpreadsheet, FailedStartIsAnErrorForTheUserAndUnsetsOnlyTheApplication)
{
    store.start();
    const xl::AppRef before = store.workbooks();
    StartFails fails([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    // A plain EXPECT_THROW would not check the message, which must be the user's text and not the
    // hook's "not installed".
    try {
        store.start();
        ADD_FAILURE() << "the start did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), kCannotStart);
    }
    EXPECT_FALSE(store.application().isSet());
    // The workbooks reference from the earlier successful start survives the failed one.
    EXPECT_TRUE(store.workbooks() == before);
}

TEST_F(RecordSpreadsheet, QuitAfterAFailedStartDoesNothing)
{
    StartFails fails([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    EXPECT_THROW(store.start(), Error);
    // The application is unset at this point, so stop has to cope with having nothing to quit.
    EXPECT_NO_THROW(store.stop());
}

TEST_F(RecordSpreadsheet, ErrorsOfAnotherKindGoToTheCaller)
{
    StartFails fails([](const QString&) { throw std::runtime_error("out of handles"); });
    EXPECT_THROW(store.start(), std::runtime_error);
}

} // namespace
