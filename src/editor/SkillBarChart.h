#pragma once

#include "service/ExperienceTotals.h"

#include <QList>
#include <QWidget>

namespace vitaro {

// Horizontal bars of years per item, longest at the top, painted with QPainter: the item's
// name, a bar scaled to the longest, and its total as 「X年Yヶ月」, over a scale of years.
class SkillBarChart : public QWidget {
    Q_OBJECT
public:
    explicit SkillBarChart(QWidget* parent = nullptr);

    // The items to draw, in any order; they are drawn longest first. more: how many items
    // of the kind are left out, told under the bars as 「ほかN項目」.
    void setRows(QList<ExperienceRow> rows, int more = 0);
    int more() const { return more_; }
    const QList<ExperienceRow>& rows() const { return rows_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int labelWidth() const;

    QList<ExperienceRow> rows_;
    int more_ = 0;
};

} // namespace vitaro
