/*
 * Runs the export command from the form, with scripted dialogs in place of real ones. A test
 * queues its answers, starts the export, then checks the recorded calls, the file on disk, the
 * form's count and the application that holds the records. Answers must be queued before the
 * export starts, and the dialogs are cleared first where earlier calls would disturb a check. The
 * tests follow the command's order: file dialog, refusal, question about replacing, writing,
 * saving, completion message.
 */
#include "ExportFixture.h"
#include "app/VitaroApp.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vitaro::test {
namespace {

// Appears only after a finished export, so its absence marks a run that broke off.
const QString kDone = u(u"処理が完了しました");

// Counts the spreadsheet applications started, for one test.
struct StartCounter {
    int starts = 0;
    // The hook keeps a pointer to this object, so a counter must stay where it was built and not
    // be copied.
    StartHookGuard guard{[this](const QString&) { ++starts; }};
};

using ExportCommand = ExportTest;

TEST_F(ExportCommand, AsksForTheFileWithTheWorkbookFilterAndNoDefaultExtension)
{
    // Drops calls recorded earlier, so that the first call checked below belongs to this export.
    dialogs.clear();
    exportTo(tmp.file(QStringLiteral("a.xlsx")));
    ASSERT_FALSE(dialogs.calls().isEmpty());
    const ScriptedDialogs::Call& save = dialogs.calls().front();
    EXPECT_EQ(save.kind, ScriptedDialogs::Call::Save);
    EXPECT_EQ(save.text, QStringLiteral("ExcelFile|*.xlsx"));
    EXPECT_TRUE(save.defaultExt.isEmpty());
}

TEST_F(ExportCommand, CancelStartsNothingAndChangesNothing)
{
    const xl::AppRef recordSpreadsheet = form().records().application();
    // An export sets count to the records it wrote. With 7 put in beforehand, an unchanged value
    // shows that none ran.
    form().count = 7;
    dialogs.clear();
    StartCounter counter;
    dialogs.cancelSave();
    form().Button3->click();
    EXPECT_EQ(counter.starts, 0);
    EXPECT_EQ(dialogs.calls().size(), 1); // the dialog, nothing after it
    EXPECT_TRUE(form().records().application() == recordSpreadsheet);
    EXPECT_EQ(form().count, 7);
}

TEST_F(ExportCommand, CompletesSavedAndShownAndLeavesTheRecordSpreadsheetAlone)
{
    setRecords({plainRecord(), plainRecord()});
    // Taken after the records are set and before the export, so that any write to the table by the
    // export would show.
    const QByteArray table = readAll(workFile(QStringLiteral("set.csv")));
    const xl::AppRef oldRecordSpreadsheet = form().records().application();
    // Must be in place before the export, because the finished workbook is opened during that run.
    installDesktopOpener(dialogs);
    dialogs.clear();
    exportTo(tmp.file(QStringLiteral("out")));
    removeDesktopOpener();

    const QString saved = tmp.file(QStringLiteral("out.xlsx")); // the engine adds the extension
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(dialogs.messages(), QStringList{kDone});
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(dialogs.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(saved)});
    EXPECT_TRUE(form().records().application() == oldRecordSpreadsheet);
    EXPECT_FALSE(oldRecordSpreadsheet->hasQuit());
    EXPECT_EQ(form().count, 2);
    EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), table); // only read
}

// The question names the workbook that would be replaced, with the extension the export adds.
TEST_F(ExportCommand, AsksOnceBeforeReplacingAnExistingWorkbook)
{
    const QString path = tmp.file(QStringLiteral("old.xlsx"));
    // The old content can't be read as a workbook, so finding the title in L1 afterwards proves
    // the file was replaced.
    writeAll(path, "not a workbook");
    form().Edit2->setText(QStringLiteral("new title"));
    dialogs.clear();
    dialogs.answerYesNo(true);
    // Given without an extension, yet the question must name old.xlsx. The check for an existing
    // file therefore has to use the completed name.
    exportTo(tmp.file(QStringLiteral("old")));
    EXPECT_EQ(dialogs.questions(),
              QStringList{QStringLiteral("「old.xlsx」は既に存在します。\r上書きしますか？")});
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(cellValue(xlsxFacts(path), QStringLiteral("L1")), QStringLiteral("new title"));
}

TEST_F(ExportCommand, NoKeepsTheWorkbookAndShowsTheDialogAgain)
{
    const QString path = tmp.file(QStringLiteral("old.xlsx"));
    writeAll(path, "not a workbook");
    const xl::AppRef recordSpreadsheet = form().records().application();
    dialogs.clear();
    dialogs.answerYesNo(false);
    exportTo(path); // the second dialog has no answer: cancelled
    EXPECT_EQ(dialogs.questions().size(), 1);
    int shown = 0;
    // Each comparison adds 1 for a save dialog and 0 for another call, so the question itself
    // isn't counted.
    for (const ScriptedDialogs::Call& call : dialogs.calls())
        shown += call.kind == ScriptedDialogs::Call::Save;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(readAll(path), QByteArray("not a workbook"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(form().records().application() == recordSpreadsheet); // nothing was started
}

// A name the export refuses is refused before any question.
TEST_F(ExportCommand, TheOpenDocumentIsRefusedWithoutAQuestion)
{
    const QString doc = tmp.file(QStringLiteral("sheet.xlsx"));
    form().DocumentFile = doc;
    // The file has to exist. Otherwise the missing question would prove nothing, as a new name
    // raises none anyway.
    writeAll(doc, "the open document");
    dialogs.clear();
    exportTo(doc);
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(readAll(doc), QByteArray("the open document"));
}

TEST_F(ExportCommand, UnwritableFileIsReportedAndNothingCompletes)
{
    setRecords({plainRecord(), plainRecord(), plainRecord()});
    const xl::AppRef recordSpreadsheet = form().records().application();
    dialogs.clear();
    // The folder is missing, so the failure comes only at saving, after the sheet has been filled.
    const QString path = tmp.file(QStringLiteral("missing/out.xlsx"));
    exportTo(path);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().front().contains(QStringLiteral("missing")))
        << dialogs.errors().front().toStdString();
    EXPECT_FALSE(dialogs.messages().contains(kDone));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(form().records().application() == recordSpreadsheet);
    EXPECT_FALSE(recordSpreadsheet->hasQuit());
    EXPECT_EQ(form().count, 3); // the records were written before the save failed
}

TEST_F(ExportCommand, MissingRecordTableIsReported)
{
    // Removed behind the form's back, so the export itself has to notice that the table is gone.
    QFile::remove(workFile(QStringLiteral("set.csv")));
    dialogs.clear();
    const QString path = tmp.file(QStringLiteral("out.xlsx"));
    exportTo(path);
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_FALSE(dialogs.messages().contains(kDone));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ExportCommand, SpreadsheetThatCannotStartIsReported)
{
    // Has to outlive the export below, which is the call meant to fail.
    CannotStart cannot;
    dialogs.clear();
    exportTo(tmp.file(QStringLiteral("out.xlsx")));
    // The text of the start error reaches the user unchanged, and once.
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("not installed")});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ExportCommand, CountEndsAtTheRecordsWrittenOnEveryRun)
{
    setRecords({plainRecord(), plainRecord(), plainRecord()});
    exportTo(tmp.file(QStringLiteral("a.xlsx")));
    EXPECT_EQ(form().count, 3);
    // A second run with no records must bring count from 3 back to 0, so it can't simply add up.
    setRecords({});
    exportTo(tmp.file(QStringLiteral("b.xlsx")));
    EXPECT_EQ(form().count, 0);
}

TEST_F(ExportCommand, StopsAtTheFirstRowWithoutAStartDate)
{
    records::Row gap = plainRecord();
    // Field 0 holds the start date.
    gap[0] = QString();
    setRecords({plainRecord(), gap, plainRecord()});
    const QJsonObject facts = exportFacts();
    // Only the first of three records is written. The third is complete but comes after the gap,
    // so the export stops there and doesn't skip ahead.
    EXPECT_EQ(form().count, 1);
    EXPECT_FALSE(QJsonDocument(facts).toJson().contains("No.2"));
}

TEST_F(ExportCommand, NameWithRefusedCharactersIsReportedAndCleanedForTheSheet)
{
    // The dot and the slash are refused in sheet names but kept in cells, so the same text ends up
    // in two forms.
    form().Edit1->setText(u(u"山田.太郎/Jr"));
    dialogs.clear();
    const QJsonObject facts = exportFacts();
    EXPECT_EQ(facts[u"sheet"].toString(), u(u"山田 太郎 Jr"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("F3")), u(u"山田.太郎/Jr")); // the cell keeps it
    // The order counts: the note on the name comes before the completion message.
    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{u(u"名前欄に不正な文字が入力されました:\r以下の不正文字列：山田.太郎/Jr\r"
                       u"修正語の文字列:\r山田 太郎 Jr"),
                     kDone}));
}

TEST_F(ExportCommand, RefusedCharacterInASectionLineIsBlankedAndReportedOnce)
{
    // Each line is cleaned on its own, so the note quotes only the first line. The plus signs
    // stay, because cells allow them.
    form().Memo1->setPlainText(u(u"C++;Qt\nRust"));
    dialogs.clear();
    const QJsonObject facts = exportFacts();
    EXPECT_EQ(cellValue(facts, QStringLiteral("B8")), u(u"C++ Qt"));
    EXPECT_EQ(cellValue(facts, QStringLiteral("B9")), u(u"Rust"));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{
                  u(u"不正な文字が入力されました\r以下の不正文字列：C++;Qt\r修正後の文字列:C++ Qt"),
                  kDone}));
}

} // namespace
} // namespace vitaro::test
