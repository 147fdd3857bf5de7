// 取り込み through the main window: a workbook the program exported comes back as a new sheet
// after the review window, and nothing changes before the review accepts.
#include "ExportFixture.h"
#include "editor/CommandActions.h"
#include "editor/ImportReviewDialog.h"
#include "formats/RecordTable.h"
#include "sheet/RecordFiles.h"
#include "sheet/SheetFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QMimeData>
#include <QTableWidget>

namespace vitaro::test {
namespace {

using sheetimport::Field;
using sheetimport::ImportedSheet;

// Each test starts with a workbook on disk that holds one person's sheet and with another person's
// sheet in the window. Values seen after an import can thus be told from those that were there
// before. The answers to the dialogs are queued before run(), in the order in which the command
// asks: the question about the current sheet, the file, then the review.
class ImportCommand : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        form().Edit1->setText(u(u"山田 太郎"));
        form().Edit3->setText(u(u"東京大学"));
        form().Edit9->setText(u(u"東京駅"));
        form().Memo1->setPlainText(u(u"基本情報技術者\n応用情報技術者"));
        // The two records differ in every field, and the first has two roles and two lines of
        // details, so a swapped or shortened record would show.
        setRecords({record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"),
                           u(u"在庫管理の改修"), QStringLiteral("Linux"), QStringLiteral("C++"),
                           roleFlags({3, 6}), u(u"設計\r\n製造")),
                    record(QStringLiteral("2020/04/01/"), QStringLiteral("2021/09/30/"),
                           u(u"会計システム"), QStringLiteral("Windows"), QStringLiteral("C#"),
                           roleFlags({7}), u(u"試験"))});
        exportTo(book());
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a
        // workbook that was not written.
        ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
        // The sheet the workbook came from is left for another.
        form().Edit1->setText(u(u"別の人"));
        setRecords({plainRecord()});
        // Forgets what the export put on record, so that the tests count just the dialogs of the
        // import.
        dialogs.clear();
    }
    QString book() const { return tmp.file(QStringLiteral("book.xlsx")); }
    void run() { form().commands().trigger(Command::ImportWorkbook); }
    // The raw bytes of the working table, so that a comparison before and after notices any change
    // to the file.
    QByteArray table() const { return readAll(workFile(QStringLiteral("set.csv"))); }
};

// Follows a workbook from export to import and checks the review, the form, the working table and
// the state of the window in turn. No review answer is queued, and the sheet is taken as it was
// found.
TEST_F(ImportCommand, TheReviewedWorkbookBecomesANewSheet)
{
    dialogs.answerQuestion(Answer::No); // the sheet in the window is set aside unsaved
    dialogs.answerOpen(book());
    run();
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    ASSERT_EQ(dialogs.importsShown().size(), 1);
    const ImportedSheet& shown = dialogs.importsShown().constFirst();
    EXPECT_EQ(shown.shape, ImportedSheet::Shape::VitaroStandard);
    // The ending is compared, so the name of the worksheet in front of the cell does not matter.
    EXPECT_TRUE(shown.origin(Field::Name).endsWith(QStringLiteral("!F3")));
    const auto open = std::find_if(dialogs.calls().cbegin(), dialogs.calls().cend(), [](const auto& call) {
        return call.kind == ScriptedDialogs::Call::Open;
    });
    // Must be fatal, because the iterator is dereferenced in the next check.
    ASSERT_NE(open, dialogs.calls().cend());
    EXPECT_EQ(open->text, u(u"Excel ブック|*.xlsx"));

    EXPECT_EQ(form().Edit1->text(), u(u"山田 太郎"));
    EXPECT_EQ(form().Edit3->text(), u(u"東京大学"));
    EXPECT_EQ(form().Memo1->toPlainText(), u(u"基本情報技術者\n応用情報技術者"));
    // The list holds one entry for each record and stands on the first, whose summary Edit5 shows.
    EXPECT_EQ(form().ComboBox2->count(), 2);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form().Edit5->text(), u(u"在庫管理の改修"));
    // The form shows one record at a time, so the second is checked in the table on disk. Roles
    // and the CR LF inside the details must survive the way through the workbook.
    const records::Table rows = records::decodeTable(table());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"),
                              u(u"在庫管理の改修"), QStringLiteral("Linux"), QStringLiteral("C++"),
                              roleFlags({3, 6}), u(u"設計\r\n製造")));
    EXPECT_EQ(rows[1], record(QStringLiteral("2020/04/01/"), QStringLiteral("2021/09/30/"),
                              u(u"会計システム"), QStringLiteral("Windows"), QStringLiteral("C#"),
                              roleFlags({7}), u(u"試験")));
    // The stored number of records has to agree with the rows of the table.
    EXPECT_EQ(recordfiles::countOrZero(appDir()), 2);
    // A new sheet, not saved anywhere, with no step to take back.
    EXPECT_TRUE(form().isWindowModified());
    EXPECT_FALSE(form().commands().action(Command::Undo)->isEnabled());
}

// Tries the two ways to back out: at the question about the current sheet, and later in the
// review. The table is read once before both, so the last comparison covers the two runs together.
TEST_F(ImportCommand, NothingChangesUnlessTheReviewAccepts)
{
    const QByteArray before = table();
    dialogs.answerQuestion(Answer::Cancel); // keep the sheet: no workbook is even asked for
    run();
    EXPECT_TRUE(dialogs.importsShown().isEmpty());
    EXPECT_TRUE(std::none_of(dialogs.calls().cbegin(), dialogs.calls().cend(),
                             [](const auto& call) { return call.kind == ScriptedDialogs::Call::Open; }));

    dialogs.answerQuestion(Answer::No);
    dialogs.answerOpen(book());
    // An empty optional is the review's refusal.
    dialogs.answerImport([](const ImportedSheet&) { return std::nullopt; });
    run();
    // The count covers both runs: none from the first and one from the second.
    EXPECT_EQ(dialogs.importsShown().size(), 1);
    EXPECT_EQ(form().Edit1->text(), u(u"別の人"));
    EXPECT_EQ(table(), before);
}

TEST_F(ImportCommand, TheReviewedValuesAreTheOnesTaken)
{
    dialogs.answerQuestion(Answer::No);
    dialogs.answerOpen(book());
    // Stands in for a user who changes the name and removes the first record in the review. The
    // import must use the returned copy, so one record is left and the former second one is shown.
    dialogs.answerImport([](const ImportedSheet& found) {
        ImportedSheet edited = found;
        edited.sheet.name = QStringLiteral("Y.T.");
        edited.records.removeFirst();
        return std::optional(edited);
    });
    run();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("Y.T."));
    EXPECT_EQ(form().ComboBox2->count(), 1);
    EXPECT_EQ(form().Edit5->text(), u(u"会計システム"));
}

// The question about the current sheet has already been answered with No when the file proves
// unreadable. The old sheet must still be there afterwards.
TEST_F(ImportCommand, AFileThatIsNoWorkbookIsRefusedAndTheSheetStays)
{
    const QString bad = tmp.file(QStringLiteral("bad.xlsx"));
    writeAll(bad, "not a workbook");
    const QByteArray before = table();
    dialogs.answerQuestion(Answer::No);
    dialogs.answerOpen(bad);
    run();
    EXPECT_TRUE(dialogs.importsShown().isEmpty());
    // Errors and messages are joined, so the test asks for exactly one notice that names the file,
    // whichever way it is shown.
    const QStringList told = dialogs.errors() + dialogs.messages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.constFirst().contains(QStringLiteral("bad.xlsx")));
    EXPECT_EQ(form().Edit1->text(), u(u"別の人"));
    EXPECT_EQ(table(), before);
}

TEST_F(ImportCommand, ADroppedWorkbookIsOfferedForImport)
{
    // The events keep a pointer to the data and do not own it, so it must outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(book())});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once and leaves the event with the caller, so its accepted state can
    // be read right after.
    QCoreApplication::sendEvent(&form(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // No file answer is queued here: the path comes from the dropped URL, while the question and
    // the review follow as with the command.
    dialogs.answerQuestion(Answer::No);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form(), &drop);
    ASSERT_EQ(dialogs.importsShown().size(), 1);
    EXPECT_EQ(form().Edit1->text(), u(u"山田 太郎"));
}

// The review window itself: what it shows, what it gives, and what it refuses to give.
class ImportReview : public ::testing::Test {
protected:
    // Fixes today for the dialog, because 現在 in a period is read as the current day.
    FixedClock clock{QDateTime(kToday, QTime(9, 30))};
    // Builds a fresh sheet on each call, with one record and one value that found no place. The
    // birth date gets no origin, and the review is expected to leave its field empty.
    ImportedSheet found() const
    {
        ImportedSheet sheet;
        sheet.sheet = sheetfile::newSheet(kToday);
        sheet.sheet.name = u(u"山田 太郎");
        sheet.origin(Field::Name) = QStringLiteral("職務経歴書!C4");
        sheet.sheet.skills = QStringLiteral("C++\r\nQt");
        Record record;
        record.startDate = QStringLiteral("2019/04/01/");
        record.endDate = QStringLiteral("2020/03/31/");
        record.summary = u(u"在庫管理");
        // The roles count from 0 here, so index 5 is 製造, which is role 6 on the form.
        record.roles[5] = true;
        record.details = QStringLiteral("a\r\nb");
        sheet.records = {{record, QStringLiteral("職務経歴書!B20")}};
        sheet.leftovers = {{QStringLiteral("職務経歴書!C5"), u(u"やまだ たろう"),
                            u(u"フリガナを入れる欄がありません")}};
        return sheet;
    }
};

// The review shows values in a form made for reading: line ends become a plain LF, the date loses
// its trailing slash and the role marks become names. The caption of the third page carries the
// number of left-over values.
TEST_F(ImportReview, ShowsEachValueWithItsCellAndTheLeftOvers)
{
    ImportReviewDialog dialog(found(), QStringLiteral("/x/template.xlsx"));
    EXPECT_EQ(dialog.windowTitle(), u(u"取り込みの確認"));
    EXPECT_EQ(dialog.lineEdit(Field::Name)->text(), u(u"山田 太郎"));
    EXPECT_EQ(dialog.lineEdit(Field::Name)->accessibleName(), u(u"名前"));
    EXPECT_EQ(dialog.textEdit(Field::Skills)->toPlainText(), QStringLiteral("C++\nQt"));
    EXPECT_EQ(dialog.lineEdit(Field::BirthDate)->text(), QString()) << "no birth date was found";
    QTableWidget* table = dialog.recordTable();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, ImportReviewDialog::Start)->text(), QStringLiteral("2019/04/01"));
    EXPECT_EQ(table->item(0, ImportReviewDialog::Roles)->text(), u(u"製造"));
    EXPECT_EQ(table->item(0, ImportReviewDialog::Cell)->text(), u(u"職務経歴書!B20"));
    ASSERT_EQ(dialog.leftoverList()->count(), 1);
    EXPECT_TRUE(dialog.leftoverList()->item(0)->text().contains(u(u"やまだ たろう")));
    EXPECT_EQ(dialog.pages()->tabText(2), u(u"取り込めなかった値 1 件(&L)"));
    EXPECT_EQ(dialog.importButton()->accessibleName(), u(u"取り込む(I)"));
}

// What is typed must come back in the form the sheet stores, the reverse of what the review shows.
TEST_F(ImportReview, GivesTheEditedSheetAndReadsDatesInEveryForm)
{
    ImportReviewDialog dialog(found(), QStringLiteral("template.xlsx"));
    dialog.lineEdit(Field::Name)->setText(QStringLiteral("Y.T."));
    // Heisei 1 is 1989, so Heisei 2 is 1990.
    dialog.lineEdit(Field::BirthDate)->setText(u(u"平成2年5月15日"));
    dialog.textEdit(Field::Skills)->setPlainText(QStringLiteral("Rust\nGo"));
    QTableWidget* table = dialog.recordTable();
    // Reiwa 1 is 2019. The day is left out and becomes the first of the month, which gives
    // 2019/05/01/ with the slash put back.
    table->item(0, ImportReviewDialog::Start)->setText(QStringLiteral("R1.5"));
    table->item(0, ImportReviewDialog::End)->setText(u(u"現在"));
    table->item(0, ImportReviewDialog::Roles)->setText(u(u"基本設計・試験"));
    dialog.importButton()->click();
    // Must be fatal, since the answer is dereferenced next. The problem text tells which value was
    // refused.
    ASSERT_TRUE(dialog.answer().has_value()) << dialog.problemLabel()->text().toStdString();
    const ImportedSheet& taken = *dialog.answer();
    EXPECT_EQ(taken.sheet.name, QStringLiteral("Y.T."));
    EXPECT_EQ(taken.sheet.birthDate, QDate(1990, 5, 15));
    EXPECT_EQ(taken.sheet.skills, QStringLiteral("Rust\r\nGo"));
    const Record& record = taken.records.constFirst().record;
    EXPECT_EQ(record.startDate, QStringLiteral("2019/05/01/"));
    EXPECT_EQ(record.endDate, records::dateText(kToday));
    // Counted from 0: 基本設計 is 2 and 試験 is 6. The 製造 that was there before is replaced, not added
    // to.
    EXPECT_EQ(record.roleList(), (QList<int>{2, 6}));
    // The details were not touched in the review and keep their CR LF.
    EXPECT_EQ(record.details, QStringLiteral("a\r\nb"));
}

// A value that cannot be read leaves the dialog without an answer and names the problem, so
// nothing is dropped or guessed without a word.
TEST_F(ImportReview, RefusesWhatTheSheetCannotHold)
{
    struct Case {
        int column;
        const char16_t* text;
        const char16_t* problem;
    };
    // A text that is no date, a month 13, and a known role beside an unknown one. The problem
    // counts projects from 1 for table row 0, and for the roles it names just the unknown one.
    const Case cases[] = {
        {ImportReviewDialog::Start, u"いつか", u"案件 1 の期間が日付として読めません"},
        {ImportReviewDialog::End, u"2019/13", u"案件 1 の期間が日付として読めません"},
        {ImportReviewDialog::Roles, u"製造・営業", u"「営業」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // A new dialog for each case, so a problem text left by the one before cannot satisfy the
        // check.
        ImportReviewDialog dialog(found(), QStringLiteral("template.xlsx"));
        dialog.recordTable()->item(0, c.column)->setText(QString::fromUtf16(c.text));
        dialog.importButton()->click();
        EXPECT_FALSE(dialog.answer().has_value());
        // The dialog is never shown, so isVisible() would be false in any case. isVisibleTo()
        // tells whether the label would appear together with the dialog.
        EXPECT_TRUE(dialog.problemLabel()->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.problemLabel()->text().contains(QString::fromUtf16(c.problem)))
            << dialog.problemLabel()->text().toStdString();
    }
    ImportReviewDialog dialog(found(), QStringLiteral("template.xlsx"));
    // Written like a date, but February has no 30th day, so it must be refused and not moved to
    // March.
    dialog.lineEdit(Field::BirthDate)->setText(QStringLiteral("1990/02/30"));
    dialog.importButton()->click();
    EXPECT_FALSE(dialog.answer().has_value());
    EXPECT_TRUE(dialog.problemLabel()->text().startsWith(u(u"生年月日が日付として読めません")));
}

} // namespace
} // namespace vitaro::test
