#include "TForm1.h"
#include "CommandActions.h"
#include "NumberBoxEvents.h"
#include "RecordUndo.h"
#include "SheetChanges.h"
#include "service/CommandBoundary.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace vitaro {

namespace {

// The one local file a drop carries, or "" when it carries anything else.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool isDocument(const QString& path)
{
    return path.endsWith(QStringLiteral(".vtr"), Qt::CaseInsensitive);
}

bool isWorkbook(const QString& path)
{
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

// A press of any button but the left on a tab header, or on the page control or the first
// tab themselves. Qt hands a press that a control ignores (a button, a check box, a label,
// a memo's right or middle button) on to its parents; such a press was meant for that
// control and renames nothing, so a memo keeps its menu and its middle-button paste.
bool pressRenamesTab(const TForm1& f, QObject* watched, QEvent* event)
{
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton)
        return false;
    if (watched == f.PageControl1->tabBar())
        return true;
    if (watched != f.PageControl1 && watched != f.TabSheet1)
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget->childAt(press->position().toPoint()) == nullptr;
}

} // namespace

void TForm1::command(void (TForm1::*handler)())
{
    runCommand(dialogs_, [this, handler] { (this->*handler)(); });
}

void TForm1::connectCommands()
{
    // The buttons trigger the command actions, which run their handlers in the boundary.
    recordUndo_ = new RecordUndo(*this);
    commands_ = new CommandActions(*this);

    // The number boxes' handlers catch their own errors; the boundary is a last guard.
    new NumberBoxEvents(
        ComboBox2, [this] { command(&TForm1::ComboBox2KeyDown); },
        [this] { command(&TForm1::ComboBox2Change); });
    new NumberBoxEvents(
        ComboBox3, [this] { command(&TForm1::ComboBox3KeyDown); },
        [this] { command(&TForm1::ComboBox3Change); });

    // Presses on the tab headers reach the tab bar, not the page control itself.
    PageControl1->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);
    TabSheet1->installEventFilter(this);
    for (QLineEdit* box : {Label4, Label5, Label6, Label7, Label8})
        box->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A double click or a right click on a field name renames it.
    if (auto* box = qobject_cast<QLineEdit*>(watched);
        box && (event->type() == QEvent::MouseButtonDblClick ||
                event->type() == QEvent::ContextMenu)) {
        runCommand(dialogs_, [this, box] { renameField(box); });
        commandFinished();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && pressRenamesTab(*this, watched, event)) {
        const Qt::MouseButton pressed = static_cast<QMouseEvent*>(event)->button();
        runCommand(dialogs_, [this, pressed] { TabSheet1MouseDown(pressed); });
        commandFinished();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (isDocument(path) || isWorkbook(path))
        event->acceptProposedAction();
}

// A document dropped on the window is opened as the open command opens a chosen file; a
// workbook is offered for import, through the import's review window.
void TForm1::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (!isDocument(path) && !isWorkbook(path))
        return;
    event->acceptProposedAction();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (isWorkbook(path))
        runCommand(dialogs_, [this, absolute] { ImportNamedWorkbook(absolute); });
    else
        runCommand(dialogs_, [this, absolute] { OpenNamedFile(absolute); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runCommand(dialogs_, [this] { FormShow(); });
}

// Every way of closing comes here: 閉じる and 終了, the close box, Alt+F4, a signal, the end
// of the session. A changed sheet is asked about unless the close came from outside or the
// user already answered for the sheet as it is at the session's end.
void TForm1::closeEvent(QCloseEvent* event)
{
    const bool answered = settledSheet_ && *settledSheet_ == captureSheet(*this).fingerprint;
    if (!closeWithoutAsking_ && !answered && !maySetSheetAside()) {
        event->ignore();
        return;
    }
    runCommand(dialogs_, [this] { FormClose(); });
    event->accept();
}

} // namespace vitaro
