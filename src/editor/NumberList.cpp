/*
 * Stores just a count and derives each entry from its row; both growing and shrinking go through
 * setCount, which tells the views.
 */
#include "NumberList.h"

#include <algorithm>

namespace vitaro {

NumberList::NumberList(QObject* parent) : QAbstractListModel(parent) {}

void NumberList::setCount(int count)
{
    count = std::max(count, 0);
    if (count > count_) {
        // Row ranges are inclusive: growing from 3 to 5 inserts rows 3 to 4.
        beginInsertRows({}, count_, count - 1);
        count_ = count;
        endInsertRows();
    } else if (count < count_) {
        beginRemoveRows({}, count, count_ - 1);
        count_ = count;
        endRemoveRows();
    }
}

int NumberList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant NumberList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_ ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole))
        return {};
    return QString::number(index.row() + 1);
}

bool NumberList::removeRows(int row, int count, const QModelIndex& parent)
{
    // The range must end at the last row: with 5 entries, row 3 and count 2 pass and leave 1 to 3.
    if (parent.isValid() || count < 1 || row < 0 || row + count != count_)
        return false;
    setCount(row);
    return true;
}

} // namespace vitaro
