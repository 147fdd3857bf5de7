#include "CommandActions.h"

#include "RecordUndo.h"
#include "TForm1.h"
#include "UndoShortcuts.h"
#include "service/CommandBoundary.h"

#include <QAction>
#include <QPushButton>

namespace vitaro {
namespace {

// One row per command: its action's name, its Japanese text (as the menu shows it; a record
// command's is its button's caption), its shortcut when it has one, the handler it runs and
// the button that triggers it, if any.
struct CommandRow {
    Command command;
    const char16_t* name;
    const char16_t* text;
    QKeySequence shortcut;
    void (TForm1::*handler)(); // nullptr: closes the window
    QPushButton* TForm1::*button; // nullptr: no button
};

const CommandRow* commandTable()
{
    static const CommandRow rows[kCommandCount] = {
        {Command::NewSheet, u"actionNewSheet", u"新規作成", QKeySequence::New,
         &TForm1::NewSheetClick, &TForm1::Button8},
        {Command::OpenDocument, u"actionOpenDocument", u"開く…", QKeySequence::Open,
         &TForm1::Button5Click, &TForm1::Button5},
        {Command::SaveInPlace, u"actionSaveInPlace", u"上書き保存", QKeySequence::Save,
         &TForm1::SaveInPlaceClick, nullptr},
        {Command::SaveDocument, u"actionSaveDocument", u"名前を付けて保存…",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::Button2Click, &TForm1::Button2},
        {Command::ExportWorkbook, u"actionExportWorkbook", u"経歴書を出力…",
         QKeySequence(Qt::CTRL | Qt::Key_E), &TForm1::Button3Click, &TForm1::Button3},
        {Command::ExportPdf, u"actionExportPdf", u"PDFに出力…", {}, &TForm1::ExportPdfClick,
         nullptr},
        {Command::PrintPreview, u"actionPrintPreview", u"印刷プレビュー…", {},
         &TForm1::PrintPreviewClick, nullptr},
        {Command::Print, u"actionPrint", u"印刷…", QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::PrintClick,
         nullptr},
        // Not Ctrl+K: in a line field that deletes to the end of the line.
        {Command::SkillTotals, u"actionSkillTotals", u"経験年数の集計",
         QKeySequence(Qt::CTRL | Qt::Key_T), &TForm1::SkillTotalsClick, nullptr},
        {Command::About, u"actionAbout", u"バージョン情報", {}, &TForm1::Button9Click,
         &TForm1::Button9},
        {Command::Close, u"actionClose", u"終了", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr,
         &TForm1::BitBtn1},
        {Command::InsertFirst, u"actionInsertFirst", u"先頭に挿入", {}, &TForm1::Button15Click,
         &TForm1::Button15},
        {Command::Insert, u"actionInsert", u"挿入", {}, &TForm1::Button1Click, &TForm1::Button1},
        {Command::Append, u"actionAppend", u"最後尾に追加", {}, &TForm1::Button12Click,
         &TForm1::Button12},
        {Command::MoveTo, u"actionMoveTo", u"指定位置に移動", {}, &TForm1::Button16Click,
         &TForm1::Button16},
        {Command::NewRecord, u"actionNewRecord", u"新規経歴", {}, &TForm1::Button14Click,
         &TForm1::Button14},
        {Command::Overwrite, u"actionOverwrite", u"上書", {}, &TForm1::Button10Click,
         &TForm1::Button10},
        {Command::Delete, u"actionDelete", u"削除", {}, &TForm1::Button13Click,
         &TForm1::Button13},
        {Command::Previous, u"actionPrevious", u"手前の経歴", {}, &TForm1::Button6Click,
         &TForm1::Button6},
        {Command::Next, u"actionNext", u"後ろの経歴", {}, &TForm1::Button7Click,
         &TForm1::Button7},
        {Command::ToggleRoles, u"actionToggleRoles", u"チェックボックス無効化", {},
         &TForm1::Button11Click, &TForm1::Button11},
        {Command::EditRoleLabels, u"actionEditRoleLabels", u"担当範囲の各項目名の編集", {},
         &TForm1::Button4Click, &TForm1::Button4},
        // Their keys depend on the field with the focus: see UndoShortcuts.
        {Command::Undo, u"actionUndo", u"元に戻す", {}, &TForm1::UndoClick, nullptr},
        {Command::Redo, u"actionRedo", u"やり直し", {}, &TForm1::RedoClick, nullptr},
    };
    return rows;
}

// The record commands that change the record files: each is one step of undo.
bool changesRecords(Command command)
{
    switch (command) {
    case Command::InsertFirst:
    case Command::Insert:
    case Command::Append:
    case Command::MoveTo:
    case Command::Overwrite:
    case Command::Delete:
        return true;
    default:
        return false;
    }
}

} // namespace

CommandActions::CommandActions(TForm1& form) : QObject(&form)
{
    setObjectName(QStringLiteral("CommandActions"));
    const CommandRow* rows = commandTable();
    for (int i = 0; i < kCommandCount; ++i) {
        const CommandRow& row = rows[i];
        Q_ASSERT(int(row.command) == i);
        auto* action = new QAction(QString::fromUtf16(row.text), &form);
        action->setObjectName(QString::fromUtf16(row.name));
        if (!row.shortcut.isEmpty()) {
            action->setShortcut(row.shortcut);
            form.addAction(action);
        }
        if (row.handler) {
            // Whatever the command did to the sheet, or failed halfway through, is compared
            // with the last saved state once it ends. A record command leaves an undo step.
            const bool step = changesRecords(row.command);
            connect(action, &QAction::triggered, &form, [&form, h = row.handler, step] {
                runCommand(form.dialogs(), [&form, h, step] {
                    const auto handler = [&form, h] { (form.*h)(); };
                    step ? form.recordUndo().track(handler) : handler();
                });
                form.commandFinished();
            });
        } else {
            connect(action, &QAction::triggered, &form, &QWidget::close);
        }
        if (row.button) {
            QPushButton* button = form.*(row.button);
            connect(button, &QPushButton::clicked, action, &QAction::trigger);
        }
        actions_.at(std::size_t(i)) = action;
    }
    QAction* undo = action(Command::Undo);
    QAction* redo = action(Command::Redo);
    new UndoShortcuts(form, undo, redo);
    const auto followHistory = [undo, redo, &form] {
        undo->setEnabled(form.recordUndo().history().undoCount() > 0);
        redo->setEnabled(form.recordUndo().history().redoCount() > 0);
    };
    connect(&form.recordUndo().history(), &RecordHistory::changed, this, followHistory);
    followHistory();
}

void CommandActions::trigger(Command command) const
{
    action(command)->trigger();
}

} // namespace vitaro
