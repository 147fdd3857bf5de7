#pragma once

#include "service/ExperienceTotals.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <vector>

namespace vitaro {

// The experience totals as the table of the totals window shows them: 区分, 項目, 経験年数,
// 案件数, 最終年月, each cell made when it is shown. Sorting orders a list of item numbers,
// by the column's value (numbers as numbers, months as dates, names as the locale orders
// them), equal ones in the totals' own order, so a table of millions of items costs some
// four bytes an item besides the totals.
class SkillTotalsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, ItemColumn, TotalColumn, ProjectsColumn, LastMonthColumn };

    explicit SkillTotalsModel(QObject* parent = nullptr);

    void setTotals(std::shared_ptr<const ExperienceTotals> totals);
    const ExperienceTotals* totals() const { return totals_.get(); }
    // The totals' item shown in row.
    qsizetype itemAt(int row) const { return qsizetype(order_[std::size_t(row)]); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::shared_ptr<const ExperienceTotals> totals_;
    std::vector<std::uint32_t> order_;
};

} // namespace vitaro
