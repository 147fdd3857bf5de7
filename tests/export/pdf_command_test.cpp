// The PDF, preview and print commands through the main window's actions, their dialogs
// answered by the scripted stand-in; the printer is pointed at a PDF file.

#include "ExportFixture.h"
#include "editor/CommandActions.h"
#include "formats/Clock.h"
#include "formats/FileIo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace vitaro::test {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF written by Qt: one "/Type /Page" object each.
int pageCount(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}

class PdfCommands : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        form().Edit1->setText(u(u"山田 太郎"));
        records::Table table;
        for (int i = 0; i < 12; ++i)
            table << plainRecord(numberedLines(i % 4 + 1));
        setRecords(table);
    }
    void run(Command command) { form().commands().trigger(command); }
    // The next print dialog or preview prints into a PDF file at path.
    void printInto(const QString& path)
    {
        dialogs.answerPrinter([path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    // Whether the layout left a workbook behind (its spreadsheet is the command's own and
    // goes with it).
    void expectNothingLeftRunning()
    {
        EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
    }
};

TEST_F(PdfCommands, SavesThePdfUnderTheProposedNameAndTellsThePageCount)
{
    const QString path = tmp.file(u(u"職務経歴書_山田 太郎.pdf"));
    dialogs.answerSave(path);
    run(Command::ExportPdf);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    const auto& call = dialogs.calls().constFirst();
    EXPECT_EQ(call.kind, ScriptedDialogs::Call::Save);
    EXPECT_EQ(call.text, QStringLiteral("PDF|*.pdf"));
    EXPECT_EQ(call.defaultExt, QStringLiteral(".pdf"));
    EXPECT_TRUE(call.defaultText.endsWith(u(u"/職務経歴書_山田 太郎.pdf"))) << call.defaultText.toStdString();
    const QByteArray pdf = fileBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const int pages = pageCount(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(dialogs.messages().constLast(),
              u(u"PDFに出力しました（%1ページ）：").arg(pages) + QDir::toNativeSeparators(path));
    expectNothingLeftRunning();
}

TEST_F(PdfCommands, ANameWithoutSuffixGetsPdfAndCancellingWritesNothing)
{
    dialogs.cancelSave();
    run(Command::ExportPdf);
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    dialogs.answerSave(tmp.file(QStringLiteral("plain")));
    run(Command::ExportPdf);
    EXPECT_TRUE(fileBytes(tmp.file(QStringLiteral("plain.pdf"))).startsWith("%PDF"));
}

// An existing file is replaced only when the user says so; いいえ asks for a name again.
TEST_F(PdfCommands, AsksBeforeReplacingAFile)
{
    const QString path = tmp.file(QStringLiteral("there.pdf"));
    writeAll(path, "old contents");
    dialogs.answerSave(path);
    dialogs.answerYesNo(false);
    dialogs.cancelSave();
    run(Command::ExportPdf);
    EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
    EXPECT_EQ(dialogs.questions(),
              QStringList{u(u"「there.pdf」は既に存在します。\r上書きしますか？")});

    dialogs.answerSave(path);
    dialogs.answerYesNo(true);
    run(Command::ExportPdf);
    EXPECT_TRUE(fileBytes(path).startsWith("%PDF"));
}

// A write that fails at its last step leaves the file that was there whole, and says so.
TEST_F(PdfCommands, AFailedWriteLeavesTheOldFileWhole)
{
    const QString path = tmp.file(QStringLiteral("old.pdf"));
    writeAll(path, "old contents");
    io::setFaultInjector([](io::Step step, const QString&) { return step == io::Step::Rename; });
    dialogs.answerSave(path);
    dialogs.answerYesNo(true);
    run(Command::ExportPdf);
    io::setFaultInjector({});
    EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.pdf*")}), QStringList{QStringLiteral("old.pdf")});
    expectNothingLeftRunning();
}

TEST_F(PdfCommands, RefusesTheWorkingFolder)
{
    dialogs.answerSave(workFile(QStringLiteral("in.pdf")));
    run(Command::ExportPdf);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().constFirst().startsWith(u(u"作業フォルダの中には出力できません")));
    EXPECT_FALSE(QFile::exists(workFile(QStringLiteral("in.pdf"))));
}

// Preview and print lay the same pages as the PDF command; a cancelled print dialog prints
// nothing.
TEST_F(PdfCommands, PreviewAndPrintGiveTheSamePages)
{
    const QString saved = tmp.file(QStringLiteral("saved.pdf"));
    dialogs.answerSave(saved);
    run(Command::ExportPdf);
    const int pages = pageCount(fileBytes(saved));

    const QString previewed = tmp.file(QStringLiteral("previewed.pdf"));
    printInto(previewed);
    run(Command::PrintPreview);
    EXPECT_EQ(pageCount(fileBytes(previewed)), pages);

    const QString printed = tmp.file(QStringLiteral("printed.pdf"));
    printInto(printed);
    run(Command::Print);
    EXPECT_EQ(pageCount(fileBytes(printed)), pages);

    dialogs.clear();
    run(Command::Print); // no answer: the dialog is cancelled
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Call::Print);
    EXPECT_TRUE(dialogs.errors().isEmpty());
    expectNothingLeftRunning();
}

// Every output asks its layout first, with the last choice shown; the submitted layout goes
// into the workbook, the PDF and the printer alike.
TEST_F(PdfCommands, TheLayoutIsAskedFirstRememberedAndCancellable)
{
    dialogs.answerLayout(std::nullopt);
    run(Command::ExportPdf);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "cancelled before the checks and the file dialog";

    const QString workbook = tmp.file(QStringLiteral("out.xlsx"));
    dialogs.answerLayout(OutputChoice{OutputLayout::Submission, false});
    exportTo(workbook);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    QStringList texts;
    for (const auto& cell : xlsxFacts(workbook)[u"cells"].toObject())
        texts << cell.toObject()[u"value"].toString();
    EXPECT_TRUE(texts.contains(u(u"技術要素・経験年数"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u(u"業務内容")));

    const QString pdf = tmp.file(QStringLiteral("out.pdf"));
    dialogs.answerSave(pdf);
    run(Command::ExportPdf); // unscripted: OK with the choice shown
    ASSERT_EQ(dialogs.outputsShown().size(), 3);
    EXPECT_EQ(dialogs.outputsShown()[2].shown.choice,
              (OutputChoice{OutputLayout::Submission, false}));
    const QByteArray bytes = fileBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));

    const QString printed = tmp.file(QStringLiteral("printed.pdf"));
    printInto(printed);
    run(Command::Print);
    EXPECT_EQ(pageCount(fileBytes(printed)), pageCount(bytes)) << "the same pages on a printer";
}

// The checks before an output ask about the address only when the layout prints it.
TEST_F(PdfCommands, TheAddressIsCheckedOnlyWhenItIsPrinted)
{
    form().Edit8->setText(QStringLiteral(" "));
    const auto asksAddress = [this](OutputChoice choice) {
        dialogs.answerLayout(choice);
        dialogs.answerFindings(FindingsChoice::GoBack);
        const auto before = dialogs.reviewedFindings().size();
        run(Command::ExportPdf);
        if (dialogs.reviewedFindings().size() == before)
            return false;
        for (const OutputFinding& f : dialogs.reviewedFindings().constLast())
            if (f.item == HeaderItem::Address)
                return true;
        return false;
    };
    EXPECT_FALSE(asksAddress({OutputLayout::Standard, false}));
    EXPECT_FALSE(asksAddress({OutputLayout::Submission, false}));
    EXPECT_TRUE(asksAddress({OutputLayout::Submission, true}));
}

// The output settings drive the copy: an anonymised profile proposes a file name without the
// person's name, is kept, and is proposed again for the document.
TEST_F(PdfCommands, AnAnonymisedProfileProposesANeutralNameAndIsKept)
{
    dialogs.answerOutput([](const OutputDialogInput& input) -> std::optional<OutputProfile> {
        EXPECT_EQ(input.shown.name, u(u"本人用"));
        EXPECT_EQ(input.records.size(), 12);
        OutputProfile p = input.profile(u(u"匿名提出用"));
        p.name = u(u"A社向け");
        p.settings.initials = QStringLiteral("Y.T.");
        p.settings.records = OutputSettings::Records::Listed;
        p.settings.listed = {2, 3};
        return p;
    });
    dialogs.answerFindings(FindingsChoice::Proceed);
    const QString path = tmp.file(QStringLiteral("anonymous.pdf"));
    dialogs.answerSave(path);
    run(Command::ExportPdf);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    const auto saves = std::find_if(dialogs.calls().begin(), dialogs.calls().end(),
                                    [](const auto& c) { return c.kind == ScriptedDialogs::Call::Save; });
    ASSERT_NE(saves, dialogs.calls().end());
    EXPECT_TRUE(saves->defaultText.endsWith(
        u(u"/スキルシート_YT_") + clock::today().toString(QStringLiteral("yyyyMMdd")) +
        QStringLiteral(".pdf")))
        << saves->defaultText.toStdString();
    const QByteArray pdf = fileBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(pdf.contains(u(u"山田").toUtf8())) << "no name in the metadata";

    const auto before = dialogs.calls().size();
    run(Command::ExportWorkbook); // the workbook is proposed alike; cancelled at its dialog
    ASSERT_GT(dialogs.calls().size(), before);
    EXPECT_TRUE(dialogs.calls().constLast().defaultText.endsWith(
        u(u"/スキルシート_YT_") + clock::today().toString(QStringLiteral("yyyyMMdd")) +
        QStringLiteral(".xlsx")))
        << dialogs.calls().constLast().defaultText.toStdString();
    ASSERT_EQ(dialogs.outputsShown().size(), 2);
    const OutputDialogInput& again = dialogs.outputsShown()[1];
    EXPECT_EQ(again.shown.name, u(u"A社向け")) << "the document's last profile";
    EXPECT_EQ(again.shown.settings.listed, (QList<int>{2, 3}));
    EXPECT_TRUE(again.profiles.contains(u(u"A社向け")));
}

// Wordに出力 asks the settings and the checks as the PDF does and writes a whole .docx under
// the name proposed, or nothing when cancelled.
TEST_F(PdfCommands, TheWordCommandWritesTheDocumentUnderTheProposedName)
{
    dialogs.answerLayout(std::nullopt);
    run(Command::ExportDocx);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    const QString path = tmp.file(u(u"職務経歴書_山田 太郎.docx"));
    dialogs.answerSave(path);
    run(Command::ExportDocx);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    const auto& save = dialogs.calls().constFirst();
    EXPECT_EQ(save.text, QStringLiteral("Word|*.docx"));
    EXPECT_TRUE(save.defaultText.endsWith(u(u"/職務経歴書_山田 太郎.docx")));
    EXPECT_TRUE(fileBytes(path).startsWith("PK")) << "a ZIP package";
    EXPECT_EQ(dialogs.messages().constLast(),
              u(u"Word 文書に出力しました：") + QDir::toNativeSeparators(path));
}

} // namespace
} // namespace vitaro::test
