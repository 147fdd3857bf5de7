#include "EditorFixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace vitaro;
using namespace vitaro::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kOld(2000, 1, 1);

// How the text goes in: key by key, or committed by an input method as Japanese is.
enum class Entry { Keys, InputMethod };

struct TypedCase {
    const char* name;
    const char16_t* typed;
    Entry entry;
    Qt::Key end;  // Enter or Tab
    QDate date;   // what it reads as; invalid: refused
};

// The box's own line edit (the calendar has others).
QLineEdit* editOf(QDateEdit* box)
{
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DateBoxTest : public EditorTest {
protected:
    void SetUp() override
    {
        start();
        QApplication::setActiveWindow(&form());
        form().PageControl1->setCurrentWidget(form().TabSheet3);
        dialogs.clear();
    }

    static void enter(QDateEdit* box, const QString& text, Entry entry)
    {
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
            return;
        }
        if (entry == Entry::Keys) {
            QTest::keyClicks(box, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
};

class TypedDates : public DateBoxTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, TypedCase>> {};

// Focus selects the whole date, the typed text replaces it and becomes the date when the
// editing ends; a text that is no date the box holds is refused with a message and the old
// date stays.
TEST_P(TypedDates, BecomeTheDateOrAreRefused)
{
    const auto& [name, c] = GetParam();
    auto* box = form().findChild<QDateEdit*>(QString::fromUtf8(name));
    ASSERT_NE(box, nullptr);
    box->setDate(kOld);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(editOf(box)->selectedText(), u"2000/01/01"_s);

    QSignalSpy changed(box, &QDateEdit::dateChanged);
    const QString typed = QString::fromUtf16(c.typed);
    enter(box, typed, c.entry);
    // Nothing is read while the text is typed.
    EXPECT_EQ(editOf(box)->text(), typed);
    EXPECT_EQ(box->date(), kOld);
    EXPECT_EQ(changed.count(), 0);

    QTest::keyClick(box, c.end);
    const QDate expected = c.date.isValid() ? c.date : kOld;
    EXPECT_EQ(box->date(), expected);
    EXPECT_EQ(editOf(box)->text(), expected.toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(changed.count(), c.date.isValid() && c.date != kOld ? 1 : 0);
    EXPECT_EQ(dialogs.messages(), c.date.isValid()
                                      ? QStringList()
                                      : QStringList{u"'"_s + typed + u"' は有効な日付ではありません。"_s});
    EXPECT_EQ(QApplication::focusWidget() == box, c.end != Qt::Key_Tab);
}

const TypedCase kCases[] = {
    {"Slashes", u"1990/05/15", Entry::Keys, Qt::Key_Return, QDate(1990, 5, 15)},
    {"SlashesByTab", u"1990/05/15", Entry::Keys, Qt::Key_Tab, QDate(1990, 5, 15)},
    {"ShortParts", u"1990/5/15", Entry::Keys, Qt::Key_Return, QDate(1990, 5, 15)},
    {"Hyphens", u"1990-05-15", Entry::Keys, Qt::Key_Tab, QDate(1990, 5, 15)},
    {"Compact", u"19900515", Entry::Keys, Qt::Key_Return, QDate(1990, 5, 15)},
    {"EraLetter", u"H2.5.15", Entry::Keys, Qt::Key_Tab, QDate(1990, 5, 15)},
    {"EraName", u"平成2年5月15日", Entry::InputMethod, Qt::Key_Return, QDate(1990, 5, 15)},
    {"FirstEraYear", u"令和元年5月1日", Entry::InputMethod, Qt::Key_Tab, QDate(2019, 5, 1)},
    {"FullWidth", u"１９９０／０５／１５", Entry::InputMethod, Qt::Key_Return, QDate(1990, 5, 15)},
    {"SameDate", u"2000/1/1", Entry::Keys, Qt::Key_Return, kOld},
    {"ImpossibleDay", u"1990/02/30", Entry::Keys, Qt::Key_Return, QDate()},
    {"ImpossibleDayByTab", u"1990/02/30", Entry::Keys, Qt::Key_Tab, QDate()},
    {"Letters", u"abc", Entry::Keys, Qt::Key_Return, QDate()},
    {"EraOutOfSpan", u"H31.5.1", Entry::Keys, Qt::Key_Tab, QDate()},
    {"BeforeTheBox", u"1700/01/01", Entry::Keys, Qt::Key_Return, QDate()},
    {"Empty", u"", Entry::Keys, Qt::Key_Return, QDate()},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<const char*, TypedCase>>& info)
{
    return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, TypedDates,
                         ::testing::Combine(::testing::Values("DateTimePicker1", "DateTimePicker2"),
                                            ::testing::ValuesIn(kCases)),
                         caseName);

TEST_F(DateBoxTest, AClickSelectsTheWholeDate)
{
    QDateEdit* box = form().DateTimePicker2;
    box->setDate(kOld);
    form().Edit5->setFocus(Qt::TabFocusReason);
    QLineEdit* text = editOf(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    // Through the window, as a user's click comes, so that it gives the focus.
    const QPoint inText = text->mapTo(&form(), QPoint(text->width() / 3, text->height() / 2));
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, inText);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(text->selectedText(), u"2000/01/01"_s);
    QTest::keyClicks(box, u"2019/4/1"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2019, 4, 1));
}

// The calendar opens on a date just typed, and a day picked in it is the box's date.
TEST_F(DateBoxTest, TheCalendarOpensOnTheTypedDate)
{
    QDateEdit* box = form().DateTimePicker1;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, u"1990/5/15"_s);
    const QPoint arrow = box->mapTo(&form(), QPoint(box->width() - 4, box->height() / 2));
    QTest::mousePress(form().windowHandle(), Qt::LeftButton, {}, arrow);
    QCalendarWidget* calendar = box->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(1990, 5, 15));
    EXPECT_EQ(box->date(), QDate(1990, 5, 15));
    Q_EMIT calendar->clicked(QDate(1990, 5, 20));
    EXPECT_EQ(box->date(), QDate(1990, 5, 20));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Up and Down step the part the cursor is in; a typed date is read first.
TEST_F(DateBoxTest, UpAndDownStepThePartOfTheCursor)
{
    QDateEdit* box = form().DateTimePicker2;
    box->setDate(QDate(2020, 1, 31));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Up); // the whole date selected: the day
    EXPECT_EQ(box->date(), QDate(2020, 2, 1));
    EXPECT_EQ(editOf(box)->selectedText(), u"01"_s);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Down); // the year
    EXPECT_EQ(box->date(), QDate(2019, 2, 1));
    editOf(box)->setCursorPosition(6);
    QTest::keyClick(box, Qt::Key_Up); // the month
    EXPECT_EQ(box->date(), QDate(2019, 3, 1));

    box->selectAll();
    QTest::keyClicks(box, u"H2.5.15"_s);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->date(), QDate(1990, 5, 14));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Dates the program sets are never read as typed: no message, even over a typed text that is
// no date, and the typed text is gone.
TEST_F(DateBoxTest, DatesSetByTheProgramShowNoMessage)
{
    QDateEdit* box = form().DateTimePicker2;
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, u"abc"_s);
    form().setDate(RecordEditor::Date::DateTimePicker2, QDate(1976, 6, 19));
    EXPECT_EQ(editOf(box)->text(), u"1976/06/19"_s);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(1976, 6, 19));

    for (QDateEdit* date : {form().DateTimePicker1, form().DateTimePicker2, form().DateTimePicker3})
        date->setDate(QDate(2001, 2, 3));
    form().Button8->click(); // New sets every date
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A shortcut of the window ends the typing too: its command finds the typed date read (or
// refused), without the focus leaving the box.
TEST_F(DateBoxTest, AShortcutReadsTheTypedDateFirst)
{
    QDateEdit* box = form().DateTimePicker1;
    const struct {
        const char16_t* typed;
        QDate date;
        QStringList messages;
    } cases[] = {{u"H2.5.15", QDate(1990, 5, 15), {}},
                 {u"abc", QDate(1990, 5, 15), {u"'abc' は有効な日付ではありません。"_s}}};
    for (const auto& c : cases) {
        dialogs.clear();
        dialogs.cancelSave();
        form().Edit1->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromUtf16(c.typed));
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier); // 上書き保存: no file yet, asks
        EXPECT_EQ(box->date(), c.date);
        EXPECT_EQ(dialogs.messages(), c.messages);
        ASSERT_FALSE(dialogs.calls().isEmpty());
        EXPECT_EQ(dialogs.calls().last().kind, ScriptedDialogs::Call::Save);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// A birth date typed in the header is a change of the sheet, shown by the window's mark.
TEST_F(DateBoxTest, ATypedBirthDateChangesTheSheet)
{
    ASSERT_FALSE(form().isWindowModified());
    QDateEdit* box = form().DateTimePicker1;
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, u"S51.6.19"_s);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(1976, 6, 19));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().isWindowModified(); }, 5000));
}

} // namespace
