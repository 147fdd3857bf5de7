#include "CaseName.h"
#include "EditorFixture.h"
#include "editor/RecordListPanel.h"
#include "editor/RecordListView.h"
#include "record_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;
using namespace Qt::StringLiterals;

namespace {

const QString kDraftQuestion = u"編集中の案件の変更は保存されていません。上書きしますか？"_s;

// One way of leaving the record shown (2 of a, b, c) for another, and where it leads.
struct Way {
    const char* name;
    std::function<void(TForm1&)> leave;
    int target;     // the record shown after it (0: a new record)
    QString shown;  // its summary in the editor
};

struct DraftCase {
    Way way;
    Answer answer;
};

void PrintTo(const DraftCase& c, std::ostream* os) { *os << c.way.name; }

void clickRow(TForm1& f, int row)
{
    QCoreApplication::processEvents();
    auto* view = f.RecordList->view();
    const QRect rect = view->visualRect(view->model()->index(row, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

const Way kWays[] = {
    {"List", [](TForm1& f) { clickRow(f, 0); }, 1, u"a"_s},
    {"Previous", [](TForm1& f) { f.Button6->click(); }, 1, u"a"_s},
    {"Next", [](TForm1& f) { f.Button7->click(); }, 3, u"c"_s},
    {"NumberBox",
     [](TForm1& f) {
         // Typed as a user types: the text selected, then the key.
         QTest::keyClick(f.ComboBox2->lineEdit(), Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(f.ComboBox2->lineEdit(), u"1"_s);
     },
     1, u"a"_s},
    {"NewRecord", [](TForm1& f) { f.Button14->click(); }, 0, QString()},
};

class Drafts : public RecordTest, public ::testing::WithParamInterface<DraftCase> {};

// Each way of leaving a record with changes no command stored asks; はい stores them with 上書
// and goes on, いいえ drops them and goes on, キャンセル stays with them.
TEST_P(Drafts, AreAskedAboutAndEachAnswerDoesWhatItSays)
{
    const DraftCase c = GetParam();
    append({u"a"_s, u"b"_s, u"c"_s});
    type(form().ComboBox2, u"2"_s);
    ASSERT_EQ(form().Edit5->text(), u"b"_s);
    form().Edit5->setText(u"b2"_s);
    dialogs.clear();
    dialogs.answerQuestion(c.answer);

    c.way.leave(form());

    EXPECT_EQ(dialogs.questions(), QStringList{kDraftQuestion});
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'|').toStdString();
    const QString second = c.answer == Answer::Yes ? u"b2"_s : u"b"_s;
    EXPECT_EQ(summaries(), (QStringList{u"a"_s, second, u"c"_s}));
    if (c.answer == Answer::Cancel) {
        EXPECT_EQ(form().count_i, 2);
        EXPECT_EQ(form().ComboBox2->currentText(), u"2"_s);
        EXPECT_EQ(form().Edit5->text(), u"b2"_s);
    } else {
        EXPECT_EQ(form().count_i, c.way.target);
        EXPECT_EQ(form().ComboBox2->currentText(),
                  c.way.target ? QString::number(c.way.target) : QString());
        EXPECT_EQ(form().Edit5->text(), c.way.shown);
    }
}

std::vector<DraftCase> draftCases()
{
    std::vector<DraftCase> cases;
    for (const Way& w : kWays)
        for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel})
            cases.push_back({w, a});
    return cases;
}

std::string draftCaseName(const ::testing::TestParamInfo<DraftCase>& info)
{
    const char* answers[] = {"Yes", "No", "Cancel"};
    return std::string(info.param.way.name) + answers[int(info.param.answer)];
}

INSTANTIATE_TEST_SUITE_P(EveryWayAndAnswer, Drafts, ::testing::ValuesIn(draftCases()),
                         draftCaseName);

// Showing another record without changes asks nothing.
TEST_F(RecordTest, LeavingARecordAsStoredAsksNothing)
{
    append({u"a"_s, u"b"_s});
    dialogs.clear();
    form().Button6->click();
    form().Button7->click();
    clickRow(form(), 0);
    form().Button14->click();
    form().Button7->click();
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_EQ(form().count_i, 2);
}

} // namespace
