/*
 * Presents a shared, read-only set of totals as a Qt table through one level of indirection: row r
 * shows item order_[r]. setTotals() takes the totals and resets order_ to 0, 1, 2 and so on;
 * sort() then only permutes those numbers and never touches the totals. order_ must therefore stay
 * a permutation of the item numbers, since data() and itemAt() index through it unchecked.
 */
#include "SkillTotalsModel.h"

#include <QCollator>

#include <algorithm>

namespace vitaro {

SkillTotalsModel::SkillTotalsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SkillTotalsModel::setTotals(std::shared_ptr<const ExperienceTotals> totals)
{
    // The reset brackets both members, so no view reads new totals through an old order_. It also
    // invalidates persistent indexes, which means selections do not carry over to the new totals.
    beginResetModel();
    totals_ = std::move(totals);
    // Null totals are accepted and give an empty table.
    order_.resize(std::size_t(totals_ ? totals_->size() : 0));
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = std::uint32_t(i);
    endResetModel();
}

int SkillTotalsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int SkillTotalsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant SkillTotalsModel::data(const QModelIndex& index, int role) const
{
    // With null totals order_ is empty, so every index is turned away here before totals_ is
    // dereferenced.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const qsizetype i = itemAt(index.row());
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == TotalColumn || index.column() == ProjectsColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case KindColumn:
        return totals_->kindName(totals_->kind(i));
    case ItemColumn:
        return totals_->item(i).toString();
    case TotalColumn:
        return yearsMonthsText(totals_->months(i));
    case ProjectsColumn:
        return QString::number(totals_->projects(i));
    case LastMonthColumn:
        return totals_->lastMonth(i).toString(QStringLiteral("yyyy/MM"));
    default:
        return {};
    }
}

QVariant SkillTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class supplies the vertical headings, which are row numbers from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString headings[] = {QStringLiteral("区分"), QStringLiteral("項目"),
                                       QStringLiteral("経験年数"), QStringLiteral("案件数"),
                                       QStringLiteral("最終年月")};
    return section >= 0 && section < 5 ? QVariant(headings[section]) : QVariant();
}

void SkillTotalsModel::sort(int column, Qt::SortOrder order)
{
    if (!totals_ || column < 0 || column >= 5)
        return;
    // Emitted before persistentIndexList() is read, because selection models and views store their
    // positions as persistent indexes in answer to this signal.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> held; // the item each persistent index showed
    held.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        held.push_back(order_[std::size_t(index.row())]);

    // From the totals' order each time, as a sorting proxy sorts its source: equal values keep
    // that order whichever way the column is sorted.
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = std::uint32_t(i);
    const ExperienceTotals& t = *totals_;
    const bool descending = order == Qt::DescendingOrder;
    const auto sortBy = [&](auto less) {
        // Descending swaps the arguments instead of reversing the result, which keeps ties stable.
        // For months 12, 5, 12 in items 0, 1, 2, ascending gives 1, 0, 2 and descending gives 0,
        // 2, 1.
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return descending ? less(b, a) : less(a, b);
        });
    };
    switch (column) {
    case KindColumn:
        // Orders by the kind's enum value, not by the name displayed.
        sortBy([&t](std::uint32_t a, std::uint32_t b) { return t.kind(a) < t.kind(b); });
        break;
    case ItemColumn: {
        QCollator collator;
        sortBy([&](std::uint32_t a, std::uint32_t b) {
            return collator.compare(t.item(a), t.item(b)) < 0;
        });
        break;
    }
    case TotalColumn:
        sortBy([&t](std::uint32_t a, std::uint32_t b) { return t.months(a) < t.months(b); });
        break;
    case ProjectsColumn:
        sortBy([&t](std::uint32_t a, std::uint32_t b) { return t.projects(a) < t.projects(b); });
        break;
    case LastMonthColumn:
        sortBy([&t](std::uint32_t a, std::uint32_t b) { return t.lastMonth(a) < t.lastMonth(b); });
        break;
    }

    if (!before.isEmpty()) {
        // Inverts order_ so each held item finds its new row in one lookup. With order_ {2, 0, 1},
        // rowOf is {1, 2, 0}: an index that showed item 2 moves to row 0.
        std::vector<std::uint32_t> rowOf(order_.size());
        for (std::size_t row = 0; row < order_.size(); ++row)
            rowOf[order_[row]] = std::uint32_t(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype k = 0; k < before.size(); ++k)
            after << index(int(rowOf[held[std::size_t(k)]]), before[k].column());
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace vitaro
