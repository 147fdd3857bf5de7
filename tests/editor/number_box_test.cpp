/*
 * Checks which events an editable number box reports, and how its list of record numbers behaves.
 * NumberBoxEvents calls one handler at a key press and another after a change by the user, and
 * both note the box's text in Seen. Changes made by the program must stay silent, or setting a
 * number from code would look like the user's input.
 */
#include "TestSupport.h"
#include "editor/NumberBoxEvents.h"
#include "editor/RecordNumbers.h"
#include "editor/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace vitaro;

namespace {

// What the handlers saw: the box's text at each key press and at each change.
struct Seen {
    QStringList atKey;
    QStringList atChange;
};

// The window is declared before the box, because the box's initializer already takes it as parent.
class NumberBox : public ::testing::Test {
protected:
    QWidget window;
    QComboBox* box = widgets::numberBox(&window, QStringLiteral("ComboBox2"), QString());
    Seen seen;
    void SetUp() override
    {
        // The list and the empty text are set before the handlers are attached, so the records
        // start out empty.
        offerRecordNumbers(box, 12);
        box->setEditText(QString());
        new NumberBoxEvents(
            box, [this] { seen.atKey << box->currentText(); },
            [this] { seen.atChange << box->currentText(); });
        window.show();
    }
};

// The first key finds "" and leaves "1"; the second finds "1" and leaves "12". The two lists are
// thus shifted by one key.
TEST_F(NumberBox, TypingReportsTheOldTextAtEachKeyAndTheNewAfterIt)
{
    QTest::keyClicks(box->lineEdit(), QStringLiteral("12"));
    EXPECT_EQ(seen.atKey, (QStringList{QString(), QStringLiteral("1")}));
    EXPECT_EQ(seen.atChange, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
}

// With entries up to 12, "1" could be completed to 10, 11 or 12, and the user would then jump to a
// record never asked for.
TEST_F(NumberBox, TypingIsNotCompletedIntoAnEntry)
{
    QTest::keyClicks(box->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(box->currentText(), QStringLiteral("1"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(seen.atChange.last(), QStringLiteral("x"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->count(), 12); // Return adds no entry
}

TEST_F(NumberBox, ChoosingAnEntryIsAChange)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_FALSE(seen.atChange.isEmpty());
    EXPECT_EQ(seen.atChange.last(), box->currentText());
    EXPECT_FALSE(box->currentText().isEmpty());
}

// Entry n stands at index n - 1, so 7 is found at 6. The text is independent of the list: 7 stays
// even when only five numbers are offered.
TEST_F(NumberBox, OffersTheNumbersUpToTheCountAndFollowsItsChanges)
{
    EXPECT_EQ(box->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(box->itemText(11), QStringLiteral("12"));
    setNumberText(box, QStringLiteral("7"));
    EXPECT_EQ(box->currentIndex(), 6);
    EXPECT_EQ(box->findText(QStringLiteral("12"), Qt::MatchExactly), 11);

    offerRecordNumbers(box, 100000); // a list of that many costs nothing per entry
    EXPECT_EQ(box->count(), 100000);
    EXPECT_EQ(box->itemText(99999), QStringLiteral("100000"));
    EXPECT_EQ(box->currentText(), QStringLiteral("7"));

    // Removing the last entry lowers the count from 100000 to 99999. Removing the first is
    // refused, since the numbers would no longer start at 1.
    box->removeItem(box->count() - 1);
    EXPECT_EQ(box->count(), 99999);
    box->removeItem(0); // the list always starts at 1
    EXPECT_EQ(box->count(), 99999);
    offerRecordNumbers(box, 5);
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), QStringLiteral("7"));
    box->clear();
    EXPECT_EQ(box->count(), 0);
}

TEST_F(NumberBox, TextSetByTheProgramIsNoChange)
{
    box->setEditText(QStringLiteral("2"));
    box->setCurrentIndex(2);
    box->clear();
    EXPECT_TRUE(seen.atChange.isEmpty());
    EXPECT_TRUE(seen.atKey.isEmpty());
}

} // namespace
