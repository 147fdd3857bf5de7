/*
 * Checks the texts and boxes of the Qt dialogs: how file filters and message texts are rewritten,
 * and what Enter and Escape answer. A modal box holds up its caller until it closes, so each test
 * queues the key press on a zero timer first, and the box's own event loop then delivers it. The
 * output settings are tried twice, on a dialog built here so that its controls can be read and
 * changed, and through QtDialogs for the answer it returns.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "editor/OutputSettingsDialog.h"
#include "editor/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace vitaro;

namespace {

// given lists labels and patterns in turn, parted by bars; shown is the same filter in Qt's form.
struct FilterCase {
    const char* name;
    const char16_t* given;
    const char16_t* shown;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, IsWrittenTheQtWay)
{
    const FilterCase c = GetParam();
    EXPECT_EQ(qtFileFilter(QString::fromUtf16(c.given)), QString::fromUtf16(c.shown));
}

// TwoEntries splits at the bars into the pairs A, *.a and B, *.b;*.c. Qt parts the patterns of one
// entry by spaces and the entries by two semicolons, so the single semicolon has to become a
// space. A text without a bar has no label and passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilter,
    ::testing::Values(FilterCase{"Document", u"VitaroFile|*.vtr", u"VitaroFile (*.vtr)"},
                      FilterCase{"Workbook", u"ExcelFile|*.xlsx", u"ExcelFile (*.xlsx)"},
                      FilterCase{"TwoEntries", u"A|*.a|B|*.b;*.c", u"A (*.a);;B (*.b *.c)"},
                      FilterCase{"NoPattern", u"*.vtr", u"*.vtr"}),
    vitaro::test::CaseName());

TEST(DisplayLines, CarriageReturnsBreakTheLine)
{
    EXPECT_EQ(displayLines(QStringLiteral("元の項目名：資格\r新しい項目名：")),
              QStringLiteral("元の項目名：資格\n新しい項目名："));
    // The pair is one break; turning each character into a line feed would show an empty line
    // between a and b.
    EXPECT_EQ(displayLines(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

// Enter answers a question with its default: はい to take the one recovery copy, いいえ to a
// plain yes-or-no question.
TEST(QtQuestions, EnterTakesTheRecoveryCopyAndKeepsWhatIsThere)
{
    // Must be called before the dialog is opened, as the opening call returns only once the box is
    // closed.
    const auto pressEnter = [] {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
    };
    QtDialogs dialogs;
    pressEnter();
    // The answer is an index into the names given, so 0 is a choice and differs from an empty
    // optional.
    EXPECT_EQ(dialogs.chooseOne(QStringLiteral("復元しますか？"), {QStringLiteral("無題")}),
              std::optional<int>(0));
    pressEnter();
    EXPECT_FALSE(dialogs.askYesNo(QStringLiteral("上書きしますか？")));
}

// 出力設定: the profile shown first, its settings in the controls and back; a profile picked
// from the list is shown; the address only with the submission layout; OK needs a record
// ticked when the records are picked; Enter takes the settings, Escape declines.
TEST(QtQuestions, TheOutputSettingsShowAProfileAndGiveBackWhatIsShown)
{
    OutputProfile anonymous;
    anonymous.name = QStringLiteral("匿名提出用");
    anonymous.choice = {OutputLayout::Submission, true};
    anonymous.settings.anonymous = true;
    anonymous.settings.initials = QStringLiteral("Y.T.");
    anonymous.settings.age = OutputSettings::Age::Decade;
    anonymous.settings.records = OutputSettings::Records::Listed;
    // Records are numbered from one here, while list rows count from zero: record 2 is row 1
    // below.
    anonymous.settings.listed = {2};
    anonymous.settings.replacements = {{QStringLiteral("ABC銀行"), QStringLiteral("大手銀行")}};
    OutputDialogInput input;
    input.profiles = {QStringLiteral("本人用"), QStringLiteral("匿名提出用")};
    input.shown = anonymous;
    input.records = {{QStringLiteral("No.1"), QString(), QStringLiteral("一")},
                     {QStringLiteral("No.2"), QString(), QStringLiteral("二")}};
    input.proposedInitials = QStringLiteral("T.Y.");
    // Gives back a profile with default settings under the name asked for, so picking one must
    // switch the anonymous box off again.
    input.profile = [](const QString& name) {
        OutputProfile p;
        p.name = name;
        return p;
    };

    OutputSettingsDialog dialog(input);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("出力設定"));
    EXPECT_TRUE(dialog.submissionButton()->isChecked());
    EXPECT_TRUE(dialog.anonymousBox()->isChecked());
    // The proposal is only a placeholder; it differs from the profile's own Y.T. so that the two
    // can't be confused.
    EXPECT_EQ(dialog.initialsEdit()->placeholderText(), QStringLiteral("T.Y."));
    EXPECT_EQ(dialog.recordList()->item(1)->checkState(), Qt::Checked);
    const OutputProfile shown = dialog.shown();
    EXPECT_EQ(shown.choice, anonymous.choice);
    EXPECT_EQ(shown.settings.listed, QList<int>{2});
    EXPECT_EQ(shown.settings.age, OutputSettings::Age::Decade);
    EXPECT_EQ(shown.settings.replacements, anonymous.settings.replacements);
    EXPECT_TRUE(dialog.summaryLabel()->text().contains(QStringLiteral("匿名化")));

    // Record 2 was the only one ticked.
    dialog.recordList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no record ticked";
    dialog.standardButton()->setChecked(true);
    EXPECT_FALSE(dialog.addressBox()->isEnabled());
    dialog.profileBox()->setCurrentIndex(0);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
    // raised by hand.
    Q_EMIT dialog.profileBox()->activated(0);
    EXPECT_FALSE(dialog.anonymousBox()->isChecked()) << "the profile picked is shown";
    EXPECT_TRUE(dialog.allRecordsButton()->isChecked());
    EXPECT_EQ(dialog.sexBox()->accessibleName(), QStringLiteral("性別を出す(X)"));

    // Takes whatever widget is modal, since the settings dialog is no message box.
    const auto press = [](Qt::Key key) {
        QTimer::singleShot(0, [key] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, key);
        });
    };
    QtDialogs dialogs;
    press(Qt::Key_Return);
    // Built again from input, so the changes made to the first dialog don't show here.
    const auto taken = dialogs.chooseOutput(input);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->name, QStringLiteral("匿名提出用"));
    EXPECT_TRUE(taken->settings.anonymous);
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialogs.chooseOutput(input));
}

} // namespace
