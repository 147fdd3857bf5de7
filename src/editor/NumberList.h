#pragma once

#include <QAbstractListModel>

namespace vitaro {

// The entries of a record number box: the numbers 1 to a count, made when asked for. A sheet
// of many thousands of records costs the box nothing per entry.
class NumberList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NumberList(QObject* parent = nullptr);

    // The entries become 1 to count; entries already there stay.
    void setCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the entries at the end can go: the list always starts at 1 (QComboBox::clear and
    // removeItem of the last entry use this).
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    int count_ = 0;
};

} // namespace vitaro
