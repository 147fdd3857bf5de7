#include "EditorFixture.h"
#include "about/TForm3.h"
#include "editor/CommandActions.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <vector>

using namespace vitaro;
using namespace vitaro::test;

namespace {

using CommandLayer = EditorTest;

struct CommandButton {
    Command command;
    QPushButton* TForm1::*button;
};

const CommandButton kCommandButtons[] = {
    {Command::NewSheet, &TForm1::Button8},      {Command::OpenDocument, &TForm1::Button5},
    {Command::SaveDocument, &TForm1::Button2},  {Command::ExportWorkbook, &TForm1::Button3},
    {Command::About, &TForm1::Button9},         {Command::InsertFirst, &TForm1::Button15},
    {Command::Insert, &TForm1::Button1},        {Command::Append, &TForm1::Button12},
    {Command::MoveTo, &TForm1::Button16},       {Command::NewRecord, &TForm1::Button14},
    {Command::Overwrite, &TForm1::Button10},    {Command::Delete, &TForm1::Button13},
    {Command::Previous, &TForm1::Button6},      {Command::Next, &TForm1::Button7},
    {Command::ToggleRoles, &TForm1::Button11},  {Command::EditRoleLabels, &TForm1::Button4},
    {Command::Close, &TForm1::BitBtn1},
};

// A menu text as a button shows it: without the mnemonic ("上書(&W)" is "上書").
QString withoutMnemonic(QString menuText)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    return menuText.remove(mnemonic);
}

// The commands read as the menu shows them, with their mnemonics; without it a record command
// reads as its button.
TEST_F(CommandLayer, EveryCommandHasOneNamedActionWithItsJapaneseText)
{
    start();
    const std::pair<Command, const char16_t*> menuTexts[] = {
        {Command::NewSheet, u"新規作成(&N)"},
        {Command::OpenDocument, u"開く(&O)…"},
        {Command::SaveInPlace, u"上書き保存(&S)"},
        {Command::SaveDocument, u"名前を付けて保存(&A)…"},
        {Command::ExportWorkbook, u"経歴書を出力(&E)…"},
        {Command::SkillTotals, u"経験年数の集計(&Y)"},
        {Command::ExportPdf, u"PDFに出力(&D)…"},
        {Command::PrintPreview, u"印刷プレビュー(&V)…"},
        {Command::Print, u"印刷(&P)…"},
        {Command::About, u"バージョン情報(&A)"},
        {Command::Close, u"終了(&X)"},
        {Command::Undo, u"元に戻す(&U)"},
        {Command::Redo, u"やり直し(&R)"},
        {Command::RenameFields, u"項目名の編集(&R)…"},
        {Command::ExportDocx, u"Wordに出力(&W)…"},
        {Command::ImportWorkbook, u"取り込み(&I)…"},
    };
    QStringList names;
    for (const auto& [command, text] : menuTexts) {
        EXPECT_EQ(form().commands().action(command)->text(), QString::fromUtf16(text));
        names << form().commands().action(command)->objectName();
    }
    for (const auto& [command, button] : kCommandButtons) {
        const QAction* action = form().commands().action(command);
        ASSERT_NE(action, nullptr);
        if (int(command) >= int(Command::InsertFirst)) {
            EXPECT_EQ(withoutMnemonic(action->text()), (form().*button)->text())
                << action->objectName().toStdString();
        }
        names << action->objectName();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), kCommandCount);
}

// Each button triggers its own command's action and no other.
TEST_F(CommandLayer, EachButtonTriggersExactlyItsAction)
{
    start();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction* action : form().commands().all())
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    for (const auto& [command, button] : kCommandButtons) {
        // The About window is modal: close it as soon as it shows.
        QTimer::singleShot(0, &forms->form3(), [this] { forms->form3().reject(); });
        (form().*button)->click();
        for (int i = 0; i < kCommandCount; ++i)
            EXPECT_EQ(spies[std::size_t(i)]->count(), i == int(command) ? 1 : 0)
                << form().commands().all()[std::size_t(i)]->objectName().toStdString();
        for (auto& spy : spies)
            spy->clear();
    }
}

TEST_F(CommandLayer, TriggeringAnActionRunsTheCommandAsItsButtonDoes)
{
    start();
    form().Edit5->setText(QStringLiteral("下書き"));
    form().commands().trigger(Command::NewRecord);
    EXPECT_TRUE(form().Edit5->text().trimmed().isEmpty());

    form().show();
    form().commands().trigger(Command::Close);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(CommandLayer, AnErrorEndsTheCommandInsideTheBoundary)
{
    start();
    CannotStart cannot;
    dialogs.clear();
    dialogs.answerSave(tmp.file(QStringLiteral("out.xlsx")));
    form().commands().trigger(Command::ExportWorkbook);
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("not installed")});
}

} // namespace
