#include "RecordListPanel.h"

#include "CommandActions.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "RecordNumbers.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "service/CommandBoundary.h"
#include "sheet/RecordStore.h"

#include <QComboBox>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vitaro {

RecordListPanel::RecordListPanel(TForm1& form, QWidget* parent)
    : QGroupBox(QStringLiteral("案件一覧"), parent), form_(form)
{
    setObjectName(QStringLiteral("RecordListBox"));
    model_ = new RecordListModel(form.records(), this);
    view_ = new RecordListView(this);
    view_->setObjectName(QStringLiteral("RecordList"));
    view_->setAccessibleName(QStringLiteral("案件一覧"));
    view_->setToolTip(QStringLiteral(
        "クリックまたはEnterでその経歴を表示します。Ctrl+↑/↓やドラッグで経歴を移動します。"));
    view_->setAccessibleDescription(view_->toolTip());
    view_->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_);

    model_->setMover([this](int from, int to) { return moveRecord(from, to); });
    connect(view_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { goTo(index.row() + 1); });
    connect(view_, &RecordListView::rowChosen, this, [this](int row) { goTo(row + 1); });
    connect(view_, &RecordListView::moveAsked, this, [this](int row, int by) {
        model_->moveRows({}, row, 1, {}, by > 0 ? row + 2 : row - 1);
    });
    // A row the arrow keys left the cursor on without showing it goes back to the record
    // shown.
    connect(view_, &RecordListView::focusLeft, this, &RecordListPanel::followCurrentRecord);
}

void RecordListPanel::follow(SheetChanges& changes)
{
    connect(&changes, &SheetChanges::evaluated, this,
            [this](bool, SheetFingerprint fingerprint) { onSheetEvaluated(fingerprint); });
    // The number box names the record shown whatever changed it; its own handler, which
    // makes the typed number current, runs first.
    connect(form_.ComboBox2, &QComboBox::currentTextChanged, this,
            &RecordListPanel::followCurrentRecord, Qt::QueuedConnection);
}

void RecordListPanel::onSheetEvaluated(SheetFingerprint fingerprint)
{
    // The fingerprint covers the record files byte for byte: while it stays, so do the rows.
    if (shown_ != fingerprint) {
        shown_ = fingerprint;
        reload();
    }
    followCurrentRecord();
}

void RecordListPanel::reload()
{
    const int top = view_->verticalScrollBar()->value();
    model_->reload();
    view_->verticalScrollBar()->setValue(top);
}

void RecordListPanel::followCurrentRecord()
{
    QItemSelectionModel* selection = view_->selectionModel();
    const int row = form_.count_i - 1;
    if (row < 0 || row >= model_->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(row, RecordListModel::NumberColumn);
    if (selection->currentIndex().row() != row || !selection->isRowSelected(row))
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

bool RecordListPanel::goTo(int n)
{
    bool shown = false;
    runCommand(form_.dialogs(), [this, n, &shown] { shown = form_.GoToRecord(n); });
    form_.commandFinished();
    followCurrentRecord();
    return shown && form_.count_i == n;
}

// The move command moves the record in the number box and stores the editor's fields as it:
// the record is shown first, so what moves is the record as the list shows it.
bool RecordListPanel::moveRecord(int from, int to)
{
    if (!goTo(from))
        return false;
    setNumberText(form_.ComboBox3, QString::number(to));
    form_.commands().trigger(Command::MoveTo);
    followCurrentRecord();
    return form_.count_i == to;
}

} // namespace vitaro
