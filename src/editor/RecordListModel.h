#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <functional>

namespace vitaro {

class RecordStore;
struct Record;

// The project records as rows of the list beside the record editor: No., 期間 and 概要. A row
// is read from the record store only when a view asks for it, then kept until reload(), so a
// table of many thousands of records costs no more than the rows on the screen. The model
// never changes the records itself: a row moved by a drop or by moveRows() is handed to the
// mover, which runs the window's move command; the list follows once the table changed.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, PeriodColumn, SummaryColumn, ColumnCount };

    explicit RecordListModel(RecordStore& store, QObject* parent = nullptr);

    // Asked to move record from to position to (both counted from 1); true when it moved.
    using Mover = std::function<bool(int from, int to)>;
    void setMover(Mover mover) { mover_ = std::move(mover); }

    // The record files changed, or may have: counts the records again and forgets every row
    // read so far.
    void reload();

    // 期間 as the list shows it: "2019/04/01～2021/03/31"; a date that is missing is left out,
    // one that is no date is shown as it is stored.
    static QString periodText(const Record& record);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Moving one row within the list: the record of sourceRow goes where the row before
    // destinationChild would be, as QAbstractItemModel counts it.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

    // Dragging a row within the list: the dragged record's number travels in the drag, and a
    // drop on a row (or below the last) moves the record there once the drop is over.
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    struct Row {
        QString period;
        QString summary;
    };
    const Row& row(int r) const;
    // The row a drop lands on, from 0; -1 for a drop the list does not take.
    int dropTarget(const QMimeData* data, int row, const QModelIndex& parent) const;
    static int draggedRow(const QMimeData* data);

    RecordStore& store_;
    Mover mover_;
    int count_ = 0;
    mutable QHash<int, Row> rows_;
};

} // namespace vitaro
