/*
 * Builds the window's menu bar from three kinds of items. Most are the shared actions of
 * CommandActions, so a change to such an action shows in the menu too. Cut, copy, paste and select
 * all are actions made here that pass their standard key to sendToFocusedField. The recent-files
 * entries are made anew each time their submenu opens, and choosing one runs OpenNamedFile through
 * runCommand. The handlers keep a reference to the form, which also owns the bar.
 */
#include "MenuBar.h"

#include "CommandActions.h"
#include "FocusedField.h"
#include "TForm1.h"
#include "service/CommandBoundary.h"
#include "service/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace vitaro {
namespace {

void addEditAction(QMenu* menu, const QString& text, const QString& name,
                   QKeySequence::StandardKey key)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(key);
    // The field's own shortcut wins while it has the focus; the menu serves the mouse.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The key is captured by value, because the action fires long after this function has
    // returned.
    QObject::connect(action, &QAction::triggered, menu, [key] { sendToFocusedField(key); });
}

// The recent documents, newest first, numbered for the keyboard; a document that is no longer
// there is marked as missing.
void fillRecentMenu(QMenu* menu, TForm1& form)
{
    // clear() also deletes the entries of the last fill, since the menu owns them, so their
    // connections go with them and nothing piles up over repeated openings.
    menu->clear();
    const QStringList files = form.recentFiles().files();
    if (files.isEmpty()) {
        // Disabled, so the entry can be read but not chosen; it has no handler.
        menu->addAction(QStringLiteral("（なし）"))->setEnabled(false);
        return;
    }
    int number = 1;
    for (const QString& path : files) {
        // The number goes in first and the name last, so a file name that contains "%1" is not
        // itself expanded. The first file a.xls becomes "&1 a.xls", with 1 as its key.
        QString text = QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName());
        // A missing file is only marked: its entry stays enabled, and choosing it still calls
        // OpenNamedFile.
        if (!QFileInfo(path).isFile())
            text += QStringLiteral("（見つかりません）");
        QAction* action = menu->addAction(text);
        // The entry's text has just the file name, so the full path here tells apart files of the
        // same name in different folders.
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is copied into the handler, because the list it comes from is gone once this
        // function returns. With form as the context object, the connection ends when the form is
        // destroyed.
        QObject::connect(action, &QAction::triggered, &form, [&form, path] {
            runCommand(form.dialogs(), [&form, &path] { form.OpenNamedFile(path); });
        });
    }
}

} // namespace

QMenuBar* buildMenuBar(TForm1& form)
{
    const CommandActions& commands = form.commands();
    auto* bar = new QMenuBar(&form);
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(commands.action(Command::NewSheet));
    file->addAction(commands.action(Command::OpenDocument));
    QMenu* recent = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    recent->setObjectName(QStringLiteral("RecentMenu"));
    // Files can appear, vanish or change order between two openings, so the entries are rebuilt
    // just before each showing.
    QObject::connect(recent, &QMenu::aboutToShow, recent,
                     [recent, &form] { fillRecentMenu(recent, form); });
    // Filled once now as well, so the submenu has entries before its first aboutToShow.
    fillRecentMenu(recent, form);
    file->addSeparator();
    file->addAction(commands.action(Command::SaveInPlace));
    file->addAction(commands.action(Command::SaveDocument));
    file->addSeparator();
    file->addAction(commands.action(Command::ImportWorkbook));
    file->addSeparator();
    file->addAction(commands.action(Command::ExportWorkbook));
    file->addAction(commands.action(Command::ExportPdf));
    file->addAction(commands.action(Command::ExportDocx));
    file->addAction(commands.action(Command::PrintPreview));
    file->addAction(commands.action(Command::Print));
    file->addSeparator();
    file->addAction(commands.action(Command::Close));

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Undo and redo are commands of the window, unlike the four items below, which act on the
    // focused field.
    edit->addAction(commands.action(Command::Undo));
    edit->addAction(commands.action(Command::Redo));
    edit->addSeparator();
    addEditAction(edit, QStringLiteral("切り取り(&T)"), QStringLiteral("actionCut"),
                  QKeySequence::Cut);
    addEditAction(edit, QStringLiteral("コピー(&C)"), QStringLiteral("actionCopy"),
                  QKeySequence::Copy);
    addEditAction(edit, QStringLiteral("貼り付け(&P)"), QStringLiteral("actionPaste"),
                  QKeySequence::Paste);
    edit->addSeparator();
    addEditAction(edit, QStringLiteral("すべて選択(&A)"), QStringLiteral("actionSelectAll"),
                  QKeySequence::SelectAll);

    // The record commands, with the keys that run them from any field.
    QMenu* records = bar->addMenu(QStringLiteral("案件(&P)"));
    records->setObjectName(QStringLiteral("RecordMenu"));
    // The order of this list is the order in the menu.
    for (Command c : {Command::Overwrite, Command::NewRecord, Command::Insert,
                      Command::InsertFirst, Command::Append, Command::MoveTo, Command::Delete})
        records->addAction(commands.action(c));
    records->addSeparator();
    records->addAction(commands.action(Command::Previous));
    records->addAction(commands.action(Command::Next));
    records->addSeparator();
    for (Command c : {Command::RenameFields, Command::EditRoleLabels, Command::ToggleRoles})
        records->addAction(commands.action(c));

    QMenu* tools = bar->addMenu(QStringLiteral("ツール(&T)"));
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    tools->addAction(commands.action(Command::SkillTotals));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(commands.action(Command::About));
    return bar;
}

} // namespace vitaro
