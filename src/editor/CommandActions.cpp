#include "CommandActions.h"

#include "RecordUndo.h"
#include "TForm1.h"
#include "UndoShortcuts.h"
#include "service/CommandBoundary.h"

#include <QAction>
#include <QPushButton>

namespace vitaro {
namespace {

// One row per command: its action's name, its Japanese text as the menu shows it, with its
// mnemonic (without them a record command's is its button's caption), its shortcut when it
// has one, the handler it runs and the button that triggers it, if any.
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
        {Command::NewSheet, u"actionNewSheet", u"新規作成(&N)", QKeySequence::New,
         &TForm1::NewSheetClick, &TForm1::Button8},
        {Command::OpenDocument, u"actionOpenDocument", u"開く(&O)…", QKeySequence::Open,
         &TForm1::Button5Click, &TForm1::Button5},
        {Command::SaveInPlace, u"actionSaveInPlace", u"上書き保存(&S)", QKeySequence::Save,
         &TForm1::SaveInPlaceClick, nullptr},
        {Command::SaveDocument, u"actionSaveDocument", u"名前を付けて保存(&A)…",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::Button2Click, &TForm1::Button2},
        {Command::ExportWorkbook, u"actionExportWorkbook", u"経歴書を出力(&E)…",
         QKeySequence(Qt::CTRL | Qt::Key_E), &TForm1::Button3Click, &TForm1::Button3},
        {Command::ExportPdf, u"actionExportPdf", u"PDFに出力(&D)…", {}, &TForm1::ExportPdfClick,
         nullptr},
        {Command::PrintPreview, u"actionPrintPreview", u"印刷プレビュー(&V)…", {},
         &TForm1::PrintPreviewClick, nullptr},
        {Command::Print, u"actionPrint", u"印刷(&P)…", QKeySequence(Qt::CTRL | Qt::Key_P),
         &TForm1::PrintClick, nullptr},
        // Not Ctrl+K: in a line field that deletes to the end of the line.
        {Command::SkillTotals, u"actionSkillTotals", u"経験年数の集計(&Y)",
         QKeySequence(Qt::CTRL | Qt::Key_T), &TForm1::SkillTotalsClick, nullptr},
        {Command::About, u"actionAbout", u"バージョン情報(&A)", {}, &TForm1::Button9Click,
         &TForm1::Button9},
        {Command::Close, u"actionClose", u"終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr,
         &TForm1::BitBtn1},
        // The record commands' keys are none a field uses for itself: Ctrl+Shift with a
        // letter, Alt with an arrow, Ctrl+Enter (see the table test of the keys).
        {Command::InsertFirst, u"actionInsertFirst", u"先頭に挿入(&F)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), &TForm1::Button15Click,
         &TForm1::Button15},
        {Command::Insert, u"actionInsert", u"挿入(&I)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), &TForm1::Button1Click, &TForm1::Button1},
        {Command::Append, u"actionAppend", u"最後尾に追加(&L)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), &TForm1::Button12Click,
         &TForm1::Button12},
        {Command::MoveTo, u"actionMoveTo", u"指定位置に移動(&M)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), &TForm1::Button16Click,
         &TForm1::Button16},
        {Command::NewRecord, u"actionNewRecord", u"新規経歴(&N)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), &TForm1::Button14Click,
         &TForm1::Button14},
        {Command::Overwrite, u"actionOverwrite", u"上書(&W)", QKeySequence(Qt::CTRL | Qt::Key_Return),
         &TForm1::Button10Click, &TForm1::Button10},
        {Command::Delete, u"actionDelete", u"削除(&D)",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &TForm1::Button13Click,
         &TForm1::Button13},
        {Command::Previous, u"actionPrevious", u"手前の経歴(&P)", QKeySequence(Qt::ALT | Qt::Key_Left),
         &TForm1::Button6Click, &TForm1::Button6},
        {Command::Next, u"actionNext", u"後ろの経歴(&X)", QKeySequence(Qt::ALT | Qt::Key_Right),
         &TForm1::Button7Click, &TForm1::Button7},
        {Command::ToggleRoles, u"actionToggleRoles", u"チェックボックス無効化(&H)", {},
         &TForm1::Button11Click, &TForm1::Button11},
        {Command::EditRoleLabels, u"actionEditRoleLabels", u"担当範囲の各項目名の編集(&K)", {},
         &TForm1::Button4Click, &TForm1::Button4},
        // Their keys depend on the field with the focus: see UndoShortcuts.
        {Command::Undo, u"actionUndo", u"元に戻す(&U)", {}, &TForm1::UndoClick, nullptr},
        {Command::Redo, u"actionRedo", u"やり直し(&R)", {}, &TForm1::RedoClick, nullptr},
        {Command::RenameFields, u"actionRenameFields", u"項目名の編集(&R)…", {},
         &TForm1::RenameFieldsClick, nullptr},
        {Command::ExportDocx, u"actionExportDocx", u"Wordに出力(&W)…", {},
         &TForm1::ExportDocxClick, nullptr},
        {Command::ImportWorkbook, u"actionImportWorkbook", u"取り込み(&I)…", {},
         &TForm1::ImportWorkbookClick, nullptr},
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

// The commands of the record editor's buttons that have keys of their own.
bool isRecordCommand(Command command)
{
    switch (command) {
    case Command::NewRecord:
    case Command::Previous:
    case Command::Next:
        return true;
    default:
        return changesRecords(command);
    }
}

} // namespace

CommandActions::CommandActions(TForm1& form) : QObject(&form)
{
    setObjectName(QStringLiteral("CommandActions"));
    const CommandRow* rows = commandTable();
    for (int i = 0; i < kCommandCount; ++i) {
        const CommandRow& row = rows[i];
        // The table is in the order of the enum, in every build.
        if (int(row.command) != i)
            qFatal("command table out of order at row %d", i);
        auto* action = new QAction(QString::fromUtf16(row.text), &form);
        action->setObjectName(QString::fromUtf16(row.name));
        if (!row.shortcut.isEmpty()) {
            QList<QKeySequence> keys{row.shortcut};
            // Enter on the keypad is Enter too.
            if (row.command == Command::Overwrite)
                keys << QKeySequence(Qt::CTRL | Qt::Key_Enter);
            action->setShortcuts(keys);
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
            // A record command's hint names the key that runs it.
            if (!row.shortcut.isEmpty() && isRecordCommand(row.command))
                button->setToolTip(button->toolTip() + QStringLiteral("（") +
                                   row.shortcut.toString(QKeySequence::NativeText) +
                                   QStringLiteral("）"));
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
