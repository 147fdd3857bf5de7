#pragma once

#include <QKeySequence>
#include <QObject>

#include <array>

class QAction;
class QPushButton;

namespace vitaro {

class TForm1;

// Every command of the main window that a button, a menu item, a shortcut or the command line
// can start. One QAction per command, made once from one table; triggering it runs the
// command's handler inside the command error boundary.
enum class Command {
    NewSheet,       // Button8
    OpenDocument,   // Button5
    SaveInPlace,    // the menu's 上書き保存: the document's own file, or as SaveDocument
    SaveDocument,   // Button2
    ExportWorkbook, // Button3
    ExportPdf,      // the menu's PDFに出力
    PrintPreview,   // the menu's 印刷プレビュー
    Print,          // the menu's 印刷
    SkillTotals,    // the menu's 経験年数の集計
    About,          // Button9
    Close,          // BitBtn1: closes the window, which runs the close handler
    InsertFirst,    // Button15
    Insert,         // Button1
    Append,         // Button12
    MoveTo,         // Button16
    NewRecord,      // Button14
    Overwrite,      // Button10
    Delete,         // Button13
    Previous,       // Button6
    Next,           // Button7
    ToggleRoles,    // Button11
    EditRoleLabels, // Button4
    Undo,           // the menu's 元に戻す: takes back the last record command
    Redo,           // the menu's やり直し: does again the last one taken back
    RenameFields,   // the 案件 menu's 項目名の編集: the record editor's field names
    ExportDocx,     // the menu's Wordに出力
    ImportWorkbook, // the menu's 取り込み: a new sheet from a workbook
};
inline constexpr int kCommandCount = 27;

class CommandActions : public QObject {
    Q_OBJECT
public:
    // Makes the actions as children of form and lets each of the form's buttons trigger its
    // command's action.
    explicit CommandActions(TForm1& form);

    QAction* action(Command command) const { return actions_.at(std::size_t(command)); }
    const std::array<QAction*, kCommandCount>& all() const { return actions_; }
    // Runs the command as its button would.
    void trigger(Command command) const;

private:
    std::array<QAction*, kCommandCount> actions_{};
};

} // namespace vitaro
