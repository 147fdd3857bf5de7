/*
 * Wraps each record command so it can be undone: track() reads the record files and the window's
 * view before and after the command, and hands both pairs to the history. undo() and redo() take a
 * view back from the history, and show() puts it into the form.
 */
#include "RecordUndo.h"

#include "RecordNumbers.h"
#include "TForm1.h"
#include "sheet/RecordStore.h"

#include <QComboBox>
#include <QTabWidget>

namespace vitaro {
RecordUndo::RecordUndo(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("RecordUndo"));
}

void RecordUndo::track(const std::function<void()>& command)
{
    const auto before = readRecordFiles(form_.AppDir);
    const RecordView viewBefore = view();
    command();
    const auto after = readRecordFiles(form_.AppDir);
    if (!before || !after) {
        // Whatever the command did cannot be told: no earlier step can be trusted either.
        history_.clear();
        return;
    }
    // Equal files add no step, so a command that only moved to another record cannot be undone by
    // itself.
    if (*after != *before)
        history_.add(*before, viewBefore, *after, view());
}

void RecordUndo::undo()
{
    show(history_.undo(form_.AppDir));
}

void RecordUndo::redo()
{
    show(history_.redo(form_.AppDir));
}

RecordView RecordUndo::view() const
{
    RecordView v = RecordView::fieldsOf(form_);
    v.current = form_.count_i;
    v.newRecordAfter = form_.newRecordAfter;
    v.number = form_.ComboBox2->currentText();
    v.target = form_.ComboBox3->currentText();
    return v;
}

void RecordUndo::show(const RecordView& v)
{
    form_.PageControl1->setCurrentWidget(form_.TabSheet3);
    v.showFields(form_);
    form_.count_i = v.current;
    form_.newRecordAfter = v.newRecordAfter;
    // The lists must be refilled from the restored files first: setNumberText then finds the entry
    // for each number in a list of the right length.
    followRecordCount(form_);
    setNumberText(form_.ComboBox2, v.number);
    setNumberText(form_.ComboBox3, v.target);
    // The history wrote the record files: the open table is read again from them.
    form_.records().invalidate();
}

void TForm1::UndoClick()
{
    recordUndo_->undo();
    tell(QStringLiteral("元に戻しました"));
}

void TForm1::RedoClick()
{
    recordUndo_->redo();
    tell(QStringLiteral("やり直しました"));
}

} // namespace vitaro
