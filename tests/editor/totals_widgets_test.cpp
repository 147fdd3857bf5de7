// The totals window, the list of findings before output and the sheet's facts they read,
// on the offscreen platform with scripted dialogs.

#include "EditorFixture.h"
#include "editor/OutputChecksDialog.h"
#include "editor/QtDialogs.h"
#include "editor/WindowSnapshot.h"
#include "formats/Clock.h"
#include "service/SheetFacts.h"
#include "sheet/RecordStore.h"
#include "editor/SkillBarChart.h"
#include "editor/SkillTotalsWindow.h"
#include "formats/RecordTable.h"
#include "service/ExperienceTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Builds the totals window and the findings dialog on their own, feeds them handmade rows and
// findings, drives them with synthetic clicks and reads the outcome back from models, the
// clipboard, saved files and return values. File dialogs are answered from the queue in
// ScriptedDialogs, so an answer has to be queued before the click that needs it. The findings
// dialog is also run through the real QtDialogs, where a timer acts on it from inside its modal
// loop. The last tests start the whole form and compute findings and totals from a snapshot of it
// plus its records.
ExperienceRow row(ExperienceRow::Kind kind, const QString& kindName, const QString& item,
                  int months, int projects, QDate last)
{
    ExperienceRow r;
    r.kindOrder = kind;
    r.kind = kindName;
    r.item = item;
    r.months = months;
    r.projects = projects;
    r.lastMonth = last;
    return r;
}

// The order here is already the expected default order: months run 40, 30, 30, 7, with a tie at 30
// between Linux and 製造. The project counts 3, 5, 4, 1 are all different, so a sort by projects has
// one right answer. 言語 comes before OS here, which lets the kind box test tell its own order from
// the order of arrival.
QList<ExperienceRow> sampleRows()
{
    return {row(ExperienceRow::Languages, QStringLiteral("言語"), QStringLiteral("Java"), 40, 3,
                QDate(2023, 3, 1)),
            row(ExperienceRow::Environment, QStringLiteral("OS"), QStringLiteral("Linux"), 30, 5,
                QDate(2024, 1, 1)),
            row(ExperienceRow::Roles, QStringLiteral("担当範囲"), QStringLiteral("製造"), 30, 4,
                QDate(2022, 8, 1)),
            row(ExperienceRow::Environment, QStringLiteral("OS"),
                QStringLiteral("Java(Spring, MyBatis)"), 7, 1, QDate(2019, 2, 1))};
}

// Reduces rows to their item names so that one comparison checks both which rows are present and
// their order.
QStringList items(const QList<ExperienceRow>& rows)
{
    QStringList out;
    for (const ExperienceRow& r : rows)
        out << r.item;
    return out;
}

// Finds a button by its object name, not its caption, so "copy", "saveCsv" and "close" must stay
// set as object names in the window. findChild gives null for a name it does not find.
QPushButton* buttonNamed(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(SkillTotalsWindow, ShowsTheLongestFirstAndSortsByAnyColumn)
{
    ScriptedDialogs dialogs;
    SkillTotalsWindow window(dialogs);
    window.setRows(sampleRows());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("経験年数の集計"));
    EXPECT_EQ(items(window.shownRows()),
              (QStringList{QStringLiteral("Java"), QStringLiteral("Linux"), QStringLiteral("製造"),
                           QStringLiteral("Java(Spring, MyBatis)")}));
    QAbstractItemModel* model = window.table()->model();
    EXPECT_EQ(model->headerData(SkillTotalsWindow::TotalColumn, Qt::Horizontal).toString(),
              QStringLiteral("経験年数"));
    // 40 months are 3 × 12 + 4, hence 3年4ヶ月.
    EXPECT_EQ(model->index(0, SkillTotalsWindow::TotalColumn).data().toString(),
              QStringLiteral("3年4ヶ月"));
    EXPECT_EQ(model->index(0, SkillTotalsWindow::LastMonthColumn).data().toString(),
              QStringLiteral("2023/03"));

    // A click on a heading sorts by that column; numbers sort as numbers.
    QHeaderView* header = window.table()->horizontalHeader();
    // The click goes to the header's viewport, which is the widget that receives mouse events.
    // Five pixels in from the section's left edge keeps it off the border, where a press would
    // start a resize instead of a sort.
    const auto clickHeading = [header](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeading(SkillTotalsWindow::ProjectsColumn);
    const QList<ExperienceRow> byProjects = window.shownRows();
    ASSERT_EQ(byProjects.size(), 4);
    // The first click may sort either way, so the test notes which direction it got and then
    // requires the second click to give the exact reverse.
    EXPECT_TRUE(byProjects.first().projects == 1 || byProjects.first().projects == 5);
    const bool ascending = byProjects.first().projects == 1;
    QList<int> projects;
    for (const ExperienceRow& r : byProjects)
        projects << r.projects;
    EXPECT_EQ(projects, ascending ? (QList<int>{1, 3, 4, 5}) : (QList<int>{5, 4, 3, 1}));
    clickHeading(SkillTotalsWindow::ProjectsColumn);
    projects.clear();
    for (const ExperienceRow& r : window.shownRows())
        projects << r.projects;
    EXPECT_EQ(projects, ascending ? (QList<int>{5, 4, 3, 1}) : (QList<int>{1, 3, 4, 5}));

    window.table()->sortByColumn(SkillTotalsWindow::LastMonthColumn, Qt::AscendingOrder);
    EXPECT_EQ(window.shownRows().first().lastMonth, QDate(2019, 2, 1));
    window.table()->sortByColumn(SkillTotalsWindow::ItemColumn, Qt::AscendingOrder);
    // "Java" is a prefix of "Java(Spring, MyBatis)", so it sorts before it, and both come before
    // Linux and 製造.
    EXPECT_EQ(window.shownRows().first().item, QStringLiteral("Java"));
}

TEST(SkillTotalsWindow, ChartsTheChosenKind)
{
    ScriptedDialogs dialogs;
    SkillTotalsWindow window(dialogs);
    window.setRows(sampleRows());
    window.show();
    QComboBox* kinds = window.kindBox();
    // Four rows give three entries because two rows share the kind OS. OS is listed first although
    // the first row is of 言語, so the box does not follow the order of arrival.
    ASSERT_EQ(kinds->count(), 3);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("OS"));
    EXPECT_EQ(kinds->itemText(1), QStringLiteral("言語"));
    EXPECT_EQ(kinds->itemText(2), QStringLiteral("担当範囲"));
    // With no choice made yet the first entry counts as chosen, and the chart holds just its rows,
    // 30 months before 7.
    EXPECT_EQ(items(window.chart()->rows()),
              (QStringList{QStringLiteral("Linux"), QStringLiteral("Java(Spring, MyBatis)")}));
    kinds->setCurrentIndex(2);
    EXPECT_EQ(items(window.chart()->rows()), QStringList{QStringLiteral("製造")});

    // The bars are painted: the chart holds pixels of the highlight colour.
    kinds->setCurrentIndex(0);
    // A fixed size makes the pixel count below independent of the window's layout.
    window.chart()->resize(400, 120);
    const QImage image = window.chart()->grab().toImage();
    const QRgb bar = window.chart()->palette().color(QPalette::Highlight).rgb();
    // A pixel counts when it equals the highlight colour exactly, so blended edge pixels are left
    // out. The limit of 100 is low for a 400 by 120 chart: it shows that bars are drawn without
    // fixing their size.
    int barPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            barPixels += image.pixel(x, y) == bar;
    EXPECT_GT(barPixels, 100);

    // New rows keep the chosen kind.
    kinds->setCurrentIndex(1);
    // Index 1 is used because refilling the box could fall back to index 0, which would hide a
    // lost choice if OS were the chosen kind.
    window.setRows(sampleRows());
    EXPECT_EQ(kinds->currentText(), QStringLiteral("言語"));
}

// A kind of more items than the chart draws: the longest are charted and the rest counted;
// the table still shows and sorts them all, and keeps a selected row on its item.
TEST(SkillTotalsWindow, ChartsTheLongestOfManyItems)
{
    ScriptedDialogs dialogs;
    SkillTotalsWindow window(dialogs);
    QList<ExperienceRow> rows;
    const int count = SkillTotalsWindow::kChartItems + 50;
    // Months fall by one from row to row, so item000 is the longest and the default order follows
    // the item numbers. Padding to three digits makes text order equal number order, which the
    // sort by item below needs.
    for (int i = 0; i < count; ++i)
        rows << row(ExperienceRow::Environment, QStringLiteral("OS"), QStringLiteral("item%1").arg(i, 3, 10, QChar(u'0')),
                    count - i, 1, QDate(2020, 1, 1));
    window.setRows(rows);
    window.show();
    EXPECT_EQ(window.chart()->rows().size(), SkillTotalsWindow::kChartItems);
    EXPECT_EQ(window.chart()->rows().first().item, QStringLiteral("item000"));
    // count is kChartItems + 50, so exactly 50 items are left for the chart to mention as a
    // number.
    EXPECT_EQ(window.chart()->more(), 50);
    EXPECT_EQ(window.table()->model()->rowCount(), count);
    // The chart scrolls down to its last bar and the count of the rest.
    auto* scroll = qobject_cast<QScrollArea*>(window.chart()->parentWidget()->parentWidget());
    // The chart sits in the scroll area's viewport, so the scroll area is two parents up. The cast
    // gives null if that nesting changes, and the test stops here before using it.
    ASSERT_NE(scroll, nullptr);
    // Layout and scroll range are brought up to date by queued events, so these must run before
    // the sizes are measured.
    QCoreApplication::processEvents();
    EXPECT_GE(window.chart()->height(), window.chart()->sizeHint().height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);

    // In the default order row 3 is item003. After the descending sort it stands at row 246 of
    // 250, so a selection that stayed on row 3 would name item246 instead.
    window.table()->selectRow(3);
    window.table()->sortByColumn(SkillTotalsWindow::ItemColumn, Qt::DescendingOrder);
    // The last name is item249 because count is 250, which ties this literal to a kChartItems of
    // 200.
    EXPECT_EQ(window.shownRows().first().item, QStringLiteral("item249"));
    const QModelIndexList selected = window.table()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // selectedRows() returns indexes in column 0, so the item is read from the sibling in its own
    // column.
    EXPECT_EQ(selected.first().siblingAtColumn(SkillTotalsWindow::ItemColumn).data().toString(),
              QStringLiteral("item003"));
}

TEST(SkillTotalsWindow, CopiesAndSavesTheTableAsShown)
{
    TempDir tmp;
    ScriptedDialogs dialogs;
    SkillTotalsWindow window(dialogs);
    window.setRows(sampleRows());
    window.show();
    // Sorting by projects puts Linux first, where the default order has Java, so the copied and
    // saved data prove that the shown order is used.
    window.table()->sortByColumn(SkillTotalsWindow::ProjectsColumn, Qt::DescendingOrder);

    QTest::mouseClick(buttonNamed(window, "copy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), experienceText(window.shownRows()));
    // Comparing with experienceText() alone would pass whatever format it produced, so the literal
    // pins the headings, the tabs and the line ends. The 30 months of Linux read 2年6ヶ月.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("区分\t項目\t経験月数\t経験年数\t案件数\t最終年月\nOS\tLinux\t30\t2年6ヶ月\t"
                       "5\t2024/01\n")));

    // The name is asked for; ".csv" is added to a name without one.
    dialogs.answerSave(tmp.file(QStringLiteral("年数")));
    QTest::mouseClick(buttonNamed(window, "saveCsv"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().kind, ScriptedDialogs::Call::Save);
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral("CSVファイル|*.csv"));
    // The scripted answer was 年数 without an extension, so finding the file under this name proves
    // that one was added.
    const QByteArray saved = readAll(tmp.file(QStringLiteral("年数.csv")));
    EXPECT_EQ(saved, experienceCsvFile(window.shownRows()));
    // The file begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding. Unlike the clipboard text it uses commas and CRLF line ends.
    EXPECT_TRUE(saved.startsWith(
        "\xEF\xBB\xBF区分,項目,経験月数,経験年数,案件数,最終年月\r\nOS,Linux,30,"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Cancelled: nothing written, nothing said.
    dialogs.clear();
    dialogs.cancelSave();
    QTest::mouseClick(buttonNamed(window, "saveCsv"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A name that is a folder cannot be written: the user is told.
    dialogs.clear();
    // A folder already holding the name makes opening the file for writing fail without any change
    // of permissions. The message gives the bare file name, not the path.
    QDir(tmp.path()).mkdir(QStringLiteral("folder.csv"));
    dialogs.answerSave(tmp.file(QStringLiteral("folder.csv")));
    QTest::mouseClick(buttonNamed(window, "saveCsv"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存に失敗しました：folder.csv")});
}

TEST(SkillTotalsWindow, NamesEveryControlAsItReads)
{
    ScriptedDialogs dialogs;
    SkillTotalsWindow window(dialogs);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty())
            continue; // the table's corner button
        // The accessible name must equal the caption, so a caption changed in one place alone
        // fails here.
        EXPECT_EQ(b->accessibleName(), b->text());
    }
    EXPECT_EQ(window.kindBox()->accessibleName(), QStringLiteral("区分"));
    QTest::mouseClick(buttonNamed(window, "close"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// Record 0 stands for the header and 3 for a numbered record. Neither finding names a header item,
// which the double click test relies on for row 0.
QList<OutputFinding> sampleFindings()
{
    return {{0, QStringLiteral("名前が入力されていません。")},
            {3, QStringLiteral("No.3：概要が入力されていません。")}};
}

// Runs the Qt list of findings and acts on it once it is shown. A list the action leaves
// open fails the test and is closed, so nothing waits for an answer that never comes.
FindingsChoice reviewWithQt(const std::function<void(OutputChecksDialog&)>& act,
                            QList<int>* shown = nullptr,
                            const QList<OutputFinding>& findings = sampleFindings())
{
    QtDialogs dialogs;
    // The timer is set before reviewFindings() blocks. It fires inside the dialog's own event
    // loop, when the dialog is already the active modal widget.
    QTimer::singleShot(0, [&act] {
        // The dialog may be gone by the time the second timer fires. QPointer turns null then,
        // where a plain pointer would dangle.
        QPointer<OutputChecksDialog> dialog =
            qobject_cast<OutputChecksDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the list of findings is not shown";
            return;
        }
        // A list view lays out its items lazily, so the layout is forced here to make the row
        // rectangles valid for clicks.
        dialog->list()->doItemsLayout();
        act(*dialog);
        // The check waits one more turn of the event loop after the action. Ending a dialog that
        // is still open lets reviewFindings() return, so the test fails instead of hanging.
        QTimer::singleShot(0, [dialog] {
            if (dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the list of findings is still open";
                dialog->done(QDialog::Rejected);
            }
        });
    });
    // The callback stands in for the window that would take the user to the finding. It notes the
    // record number, or does nothing when the caller passes no list.
    return dialogs.reviewFindings(findings, [shown](const OutputFinding& finding) {
        if (shown)
            *shown << finding.record;
    });
}

void doubleClickRow(OutputChecksDialog& dialog, int row)
{
    QListWidget* list = dialog.list();
    // The rectangle is in viewport coordinates, so the mouse events must go to the viewport and
    // not to the list itself.
    const QRect rect = list->visualItemRect(list->item(row));
    // A double click as the platform delivers it: a click, then the second press as a
    // double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

TEST(OutputChecksDialog, ListsTheFindingsInJapanese)
{
    OutputChecksDialog dialog(sampleFindings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("出力前の確認"));
    ASSERT_EQ(dialog.list()->count(), 2);
    EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("No.3：概要が入力されていません。"));
    EXPECT_EQ(dialog.proceedButton()->text(), QStringLiteral("このまま出力"));
    EXPECT_EQ(dialog.goBackButton()->text(), QStringLiteral("戻って修正"));
    EXPECT_EQ(dialog.proceedButton()->accessibleName(), dialog.proceedButton()->text());
    EXPECT_EQ(dialog.goBackButton()->accessibleName(), dialog.goBackButton()->text());
}

TEST(OutputChecksDialog, ProceedsOrGoesBackByItsButtons)
{
    EXPECT_EQ(reviewWithQt([](OutputChecksDialog& d) {
                  QTest::mouseClick(d.proceedButton(), Qt::LeftButton);
              }),
              FindingsChoice::Proceed);
    EXPECT_EQ(reviewWithQt([](OutputChecksDialog& d) {
                  QTest::mouseClick(d.goBackButton(), Qt::LeftButton);
              }),
              FindingsChoice::GoBack);
    // Closing the dialog without pressing a button counts as going back, so no output starts
    // without an explicit yes.
    EXPECT_EQ(reviewWithQt([](OutputChecksDialog& d) { d.close(); }), FindingsChoice::GoBack);
}

TEST(OutputChecksDialog, DoubleClickShowsTheRecordAndGoesBack)
{
    QList<int> shown;
    // Row 1 is the finding of record 3, so the callback must receive 3, and the double click
    // itself ends the dialog.
    EXPECT_EQ(reviewWithQt([](OutputChecksDialog& d) { doubleClickRow(d, 1); }, &shown),
              FindingsChoice::GoBack);
    EXPECT_EQ(shown, QList<int>{3});

    // A finding of the header names no record: the list stays until a button answers.
    shown.clear();
    EXPECT_EQ(reviewWithQt(
                  [](OutputChecksDialog& d) {
                      doubleClickRow(d, 0);
                      // Checked before the button is pressed, since the double click must not have
                      // closed the dialog by itself.
                      EXPECT_TRUE(d.isVisible());
                      QTest::mouseClick(d.proceedButton(), Qt::LeftButton);
                  },
                  &shown),
              FindingsChoice::Proceed);
    EXPECT_TRUE(shown.isEmpty());

    // One that names its header item takes the user there.
    EXPECT_EQ(reviewWithQt([](OutputChecksDialog& d) { doubleClickRow(d, 0); }, &shown,
                           {{0, QStringLiteral("名前が入力されていません。"), HeaderItem::Name}}),
              FindingsChoice::GoBack);
    // The record is 0 as before, yet the callback now runs because the finding carries
    // HeaderItem::Name. The list was empty until this step, so the 0 can come from nowhere else.
    EXPECT_EQ(shown, QList<int>{0});
}

TEST(ScriptedDialogs, AnswersFindingsAsScripted)
{
    ScriptedDialogs dialogs;
    QList<int> shown;
    const auto show = [&shown](const OutputFinding& finding) { shown << finding.record; };
    // Nothing queued: the output goes on, as it did before there were checks.
    EXPECT_EQ(dialogs.reviewFindings(sampleFindings(), show), FindingsChoice::Proceed);
    dialogs.answerFindings(FindingsChoice::GoBack);
    EXPECT_EQ(dialogs.reviewFindings(sampleFindings(), show), FindingsChoice::GoBack);
    // This answer picks the finding by its record number, 3, passes it to the callback and then
    // goes back. The two reviews before it leave the list untouched.
    dialogs.answerFindingsShowRecord(3);
    EXPECT_EQ(dialogs.reviewFindings(sampleFindings(), show), FindingsChoice::GoBack);
    EXPECT_EQ(shown, QList<int>{3});
    // The review that had no queued answer is logged too, which makes three. Reviews have their
    // own log and do not appear in calls().
    EXPECT_EQ(dialogs.reviewedFindings().size(), 3);
    EXPECT_EQ(dialogs.reviewedFindings().first(), sampleFindings());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The facts the totals and the checks read from a real window.
class SheetFactsTest : public EditorTest {};

TEST_F(SheetFactsTest, NewSheetTripsTheHeaderChecks)
{
    start();
    const QList<OutputFinding> found = checkBeforeOutput(
        outputCheckInput(readSnapshot(form()), form().records(), clock::today()));
    QStringList texts;
    for (const OutputFinding& f : found)
        texts << f.text;
    // The expected birth date text is a literal day, so this test depends on a pinned clock and
    // not on the machine's date.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("名前が入力されていません。"),
                           QStringLiteral("最寄駅が入力されていません。"),
                           QStringLiteral("最終学歴が入力されていません。"),
                           QStringLiteral("生年月日が作成した日（2024/05/17）のままです。")}));
}

TEST_F(SheetFactsTest, TotalsReadTheSavedRecordsUnderTheCurrentNames)
{
    start();
    // The first record covers 2020/04 to 2021/03, 12 months, and the second 2021/01 to 2021/06, 6
    // months. They share three months, so a plain sum would give 18 where the totals must give 15.
    records::Row r1 = {QStringLiteral("2020/04/01/"), QStringLiteral("2021/03/31/"),
                       QStringLiteral("案件1"), QStringLiteral("Linux"), QStringLiteral("Java")};
    // The full-width, lower-case ｌｉｎｕｘ must be counted under Linux, and the empty language must
    // produce no row of its own.
    records::Row r2 = {QStringLiteral("2021/01/01/"), QStringLiteral("2021/06/30/"),
                       QStringLiteral("案件2"), QStringLiteral("ｌｉｎｕｘ"), QStringLiteral("")};
    // Eight flags follow the five text fields, with the one at index 5 set. CheckBox() counts from
    // 1, so this flag belongs to CheckBox(6), which is renamed below.
    for (int role = 0; role < 8; ++role) {
        r1 << records::roleFlag(role == 5);
        r2 << records::roleFlag(role == 5);
    }
    r1 << QString();
    r2 << QString();
    // The records go straight into the file in the work folder and not through the form's fields,
    // so the totals can come from saved data alone.
    writeAll(workFile(QStringLiteral("set.csv")), records::encodeTable({r1, r2}));
    form().Label6->setText(QStringLiteral("環境"));
    form().CheckBox(6)->setText(QStringLiteral("実装"));

    const ExperienceTotals totals = sheetExperience(readSnapshot(form()), form().records());
    QStringList lines;
    for (qsizetype i = 0; i < totals.size(); ++i)
        lines << experienceFields(totals.row(i)).join(u',');
    // The two rows of 15 months come before Java with 12, which has the first record alone. The
    // new names 環境 and 実装 appear although the saved records hold neither.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("環境,Linux,15,1年3ヶ月,2,2021/06"),
                                  QStringLiteral("担当範囲,実装,15,1年3ヶ月,2,2021/06"),
                                  QStringLiteral("言語,Java,12,1年0ヶ月,1,2021/03")}));
}

} // namespace
