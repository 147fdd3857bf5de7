/*
 * Serves a table of records from a count taken at reload() and a cache that data() fills one row
 * at a time. Rows count from 0 and records from 1, so the store, the No. column and the mover are
 * all given the row plus one. A drag carries its row number as text; dropTarget() turns it and the
 * drop position into a target row, and the drop then goes through moveRows() to the mover. Nothing
 * is reordered in the cache: a new order shows after the next reload().
 */
#include "RecordListModel.h"

#include "formats/SheetDocument.h"
#include "sheet/Record.h"
#include "sheet/RecordFiles.h"
#include "sheet/RecordStore.h"

#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace vitaro {
namespace {

const QString kDragType = QStringLiteral("application/x-vitaro-record-row");

// A stored date as the list shows it: "2019/04/01" for the stored "2019/04/01/".
QString dateText(const QString& stored, const QDate& date)
{
    if (date.isValid())
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    // Text that is no valid date is kept apart from outer spaces and one closing slash: "2019/04/"
    // is shown as "2019/04".
    QString text = stored.trimmed();
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

} // namespace

RecordListModel::RecordListModel(RecordStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store)
{
}

void RecordListModel::reload()
{
    // The cache and the count change together inside the reset, so a view never sees old rows
    // under a new count. The reset also makes RecordListView fit its columns again.
    beginResetModel();
    rows_.clear();
    // A counter that claims more records than a sheet can hold must not fill the list.
    count_ = std::clamp(recordfiles::countIfValid(store_.folder()).value_or(0), 0,
                        sheetdoc::kMaxRecordChoices);
    endResetModel();
}

QString RecordListModel::periodText(const Record& record)
{
    const QString start = dateText(record.startDate, record.start());
    const QString end = dateText(record.endDate, record.end());
    if (start.isEmpty() && end.isEmpty())
        return {};
    // With one date missing the mark stays, so a record without an end reads "2019/04/01～".
    return start + u'～' + end;
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The reference points into the cache and holds only until the next insert or reload(), so callers
// copy the field they need at once, as data() does.
const RecordListModel::Row& RecordListModel::row(int r) const
{
    if (const auto found = rows_.constFind(r); found != rows_.cend())
        return *found;
    Row read;
    // Without a record spreadsheet nothing can be read; a row that cannot be read stays
    // empty until the list is reloaded.
    if (store_.workbooks()) {
        try {
            const Record record = store_.read(r + 1);
            read = {periodText(record), record.summary};
        } catch (const std::exception&) {
        }
    }
    // A row that failed to read is stored too, empty, so repainting does not go back to the files
    // each time.
    return *rows_.insert(r, read);
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_)
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip gets the same text as the cell, which lets a summary cut short by the column be
    // read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return QString::number(index.row() + 1);
    case PeriodColumn:
        return row(index.row()).period;
    case SummaryColumn:
        return row(index.row()).summary;
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return QStringLiteral("No.");
    case PeriodColumn:
        return QStringLiteral("期間");
    case SummaryColumn:
        return QStringLiteral("概要");
    default:
        return {};
    }
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled; // below the last row
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
}

bool RecordListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || !mover_)
        return false;
    // destinationChild is counted while the source row is still in place, so a move down lands one
    // row earlier. Row 1 with destinationChild 4 ends at row 3, and the mover is asked to move
    // record 2 to 4. A destinationChild of sourceRow or sourceRow + 1 means no move and is refused
    // below.
    const int target = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    if (sourceRow < 0 || sourceRow >= count_ || target < 0 || target >= count_ ||
        target == sourceRow)
        return false;
    return mover_(sourceRow + 1, target + 1);
}

QStringList RecordListModel::mimeTypes() const
{
    return {kDragType};
}

QMimeData* RecordListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // The indexes may name several cells of the one selected row; the first is enough to give its
    // number. The caller takes ownership of the data.
    auto* data = new QMimeData;
    data->setData(kDragType, QByteArray::number(indexes.constFirst().row()));
    return data;
}

int RecordListModel::draggedRow(const QMimeData* data)
{
    if (!data || !data->hasFormat(kDragType))
        return -1;
    bool ok = false;
    const int r = data->data(kDragType).toInt(&ok);
    return ok ? r : -1;
}

// Gives the final row of the dragged record, not a gap between rows. With row 1 dragged, the gap
// before row 4 gives 3; with row 4 dragged, the gap before row 1 gives 1.
int RecordListModel::dropTarget(const QMimeData* data, int row, const QModelIndex& parent) const
{
    const int source = draggedRow(data);
    if (source < 0 || source >= count_)
        return -1;
    int target = count_ - 1; // below the last row
    if (parent.isValid())
        target = parent.row(); // on a row
    else if (row >= 0)
        target = row > source ? row - 1 : row; // between two rows
    // The check of source above has shown that the list holds at least one row, so the upper bound
    // is not below 0, as std::clamp needs. A drop that would leave the record where it is counts
    // as refused.
    target = std::clamp(target, 0, count_ - 1);
    return target == source ? -1 : target;
}

bool RecordListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                      int, const QModelIndex& parent) const
{
    return action == Qt::MoveAction && dropTarget(data, row, parent) >= 0;
}

bool RecordListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                   int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const int source = draggedRow(data);
    const int target = dropTarget(data, row, parent);
    // The move is a command that may ask and tell the user things: it runs once the drag
    // has ended, not inside it.
    QTimer::singleShot(0, this, [this, source, target] {
        // Turns the final row back into the gap that moveRows() expects: source 1 and target 3
        // pass 4, which it reduces to 3 again. Only plain numbers are captured, since an index
        // might not outlive a reload, and moveRows() checks them against the count of that moment.
        // With this as the timer's context, nothing runs if the model is gone by then.
        moveRows({}, source, 1, {}, target > source ? target + 1 : target);
    });
    // True means the drop was taken, not that the record moved: the mover's answer comes later and
    // is not passed on.
    return true;
}

} // namespace vitaro
