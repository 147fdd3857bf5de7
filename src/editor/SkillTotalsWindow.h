#pragma once

#include "SkillTotalsModel.h"
#include "service/ExperienceTotals.h"

#include <QList>
#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace vitaro {

class Dialogs;
class SkillBarChart;

// 「経験年数の集計」: the experience totals as a table (区分, 項目, 経験年数, 案件数, 最終年月)
// that sorts by any column, longest first at the start, and beside it a bar chart of the
// years per item of the kind chosen above it. The table, in its current order, can be
// copied as text and saved as CSV (UTF-8 with a byte-order mark) under a name asked through
// the dialogs, a line at a time. The chart shows the longest kChartItems of the kind.
class SkillTotalsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SkillTotalsWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    static constexpr int kChartItems = 200;

    void setTotals(std::shared_ptr<const ExperienceTotals> totals);
    void setRows(const QList<ExperienceRow>& rows);
    // The rows in the order the table shows them.
    QList<ExperienceRow> shownRows() const;

    void copyTable();
    void saveCsv();

    QTableView* table() const { return table_; }
    QComboBox* kindBox() const { return kindBox_; }
    SkillBarChart* chart() const { return chart_; }

    enum Column {
        KindColumn = SkillTotalsModel::KindColumn,
        ItemColumn = SkillTotalsModel::ItemColumn,
        TotalColumn = SkillTotalsModel::TotalColumn,
        ProjectsColumn = SkillTotalsModel::ProjectsColumn,
        LastMonthColumn = SkillTotalsModel::LastMonthColumn
    };

private:
    void showKind(int index);

    Dialogs& dialogs_;
    SkillTotalsModel* model_;
    QTableView* table_;
    QComboBox* kindBox_;
    SkillBarChart* chart_;
};

} // namespace vitaro
