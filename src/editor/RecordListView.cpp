/*
 * Sets up a table of one-line rows with a single selected row, and turns keys and loss of focus
 * into signals. It moves and opens nothing itself: whoever is connected to the signals does. Row
 * height and column widths come from the font, so fitColumns() runs again when the font or model
 * changes and after each model reset.
 */
#include "RecordListView.h"

#include "RecordListHeader.h"
#include "RecordListModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace vitaro {

RecordListView::RecordListView(QWidget* parent) : QTableView(parent)
{
    // Must come before the header settings below, which would otherwise go to the header this one
    // replaces.
    setHorizontalHeader(new RecordListHeader(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    // Every row is one line high, so the view never asks the model for rows off the screen.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Users cannot resize columns: the first two keep the widths from fitColumns() and the last
    // takes the space left.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);

    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(true); // a row dropped on a row takes its place

    fitColumns();
}

void RecordListView::fitColumns()
{
    const QFontMetrics metrics(font());
    // The padding is two digits wide. With digits 8 pixels wide, the No. column gets 5 × 8 + 2 × 8
    // = 56 pixels.
    const int padding = 2 * metrics.horizontalAdvance(u'0');
    verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->resizeSection(RecordListModel::NumberColumn,
                                      metrics.horizontalAdvance(QStringLiteral("00000")) + padding);
    horizontalHeader()->resizeSection(
        RecordListModel::PeriodColumn,
        metrics.horizontalAdvance(QStringLiteral("0000/00/00～0000/00/00")) + padding);
}

void RecordListView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    // Connected after the base class has set the model, so the columns are fitted once the header
    // knows its sections.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &RecordListView::fitColumns);
    fitColumns();
}

void RecordListView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    // Keys of the numeric pad, and arrow keys on some platforms, carry the keypad modifier;
    // without removing it the exact comparisons below would miss them.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::ControlModifier) {
        if (row >= 0)
            Q_EMIT moveAsked(row, key == Qt::Key_Up ? -1 : 1);
        // The key is used up even without a current row, so neither the table nor a parent widget
        // acts on it.
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (row >= 0)
            Q_EMIT rowChosen(row);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecordListView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    Q_EMIT focusLeft();
}

void RecordListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitColumns();
}

} // namespace vitaro
