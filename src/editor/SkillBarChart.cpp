/*
 * Draws the experience rows as horizontal bars over a scale of whole years. setRows() sorts and
 * keeps the rows, then asks for a new layout and a repaint; the size hints and paintEvent() work
 * from the same rows and constants, so the height asked for matches what is painted. A change to
 * the row layout must therefore be made in both.
 */
#include "SkillBarChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace vitaro {

namespace {
constexpr int kMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kBarHeight = 16;
constexpr int kScaleHeight = 20;
constexpr int kMaxLabelWidth = 180;
constexpr int kValueWidth = 80;
} // namespace

SkillBarChart::SkillBarChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("skillChart"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void SkillBarChart::setRows(QList<ExperienceRow> rows, int more)
{
    more_ = more;
    // Stable, so items with equal months keep the order the caller gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const ExperienceRow& l, const ExperienceRow& r) {
        return l.months > r.months;
    });
    rows_ = std::move(rows);
    // The height hint depends on the number of rows, so the layout has to ask for it again.
    updateGeometry();
    update();
}

int SkillBarChart::labelWidth() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const ExperienceRow& row : rows_)
        width = std::max(width, metrics.horizontalAdvance(row.item));
    // One long name must not squeeze the bars; paintEvent() shortens names wider than this with an
    // ellipsis.
    return std::min(width, kMaxLabelWidth);
}

QSize SkillBarChart::sizeHint() const
{
    // With 5 rows and some left out: 2 * 8 + 20 + 6 * 24 = 180 pixels, the sixth row being the
    // line that tells how many more there are.
    return {labelWidth() + 320, 2 * kMargin + kScaleHeight +
                                    int(rows_.size() + (more_ > 0 ? 1 : 0)) * kRowHeight};
}

QSize SkillBarChart::minimumSizeHint() const
{
    // As tall as every bar: a scroll area that resizes the chart to its view then scrolls to
    // the bars below instead of cutting them off.
    return {240, sizeHint().height()};
}

void SkillBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QFontMetrics metrics(font());
    const int labels = labelWidth();
    const int barLeft = kMargin + labels + kMargin;
    // Room for the value text is kept to the right of the longest bar; in a very narrow widget the
    // bars still get 40 pixels and may run past the edge.
    const int barSpan = std::max(40, width() - barLeft - kValueWidth - kMargin);
    int longest = 0;
    for (const ExperienceRow& row : rows_)
        longest = std::max(longest, row.months);
    // Whole years on the scale, at least one.
    const int years = std::max(1, (longest + 11) / 12);
    // For a longest row of 30 months the scale has (30 + 11) / 12 = 3 years, so a span of 360
    // pixels gives 10 per month. The minimum of one year keeps the divisor above zero when there
    // are no rows.
    const double perMonth = double(barSpan) / (years * 12);
    const int top = kMargin + kScaleHeight;
    const int bottom = top + int(rows_.size()) * kRowHeight;

    // Scale: a line per year, labelled, thinned out so the labels never touch.
    const double labelSpace = metrics.horizontalAdvance(QStringLiteral("00年")) + 6;
    // If a label needs 40 pixels and a year takes 15, the step is 3 and the labels stand at 0, 3,
    // 6 and so on; each year still gets its line.
    const int labelStep = std::max(1, int(std::ceil(labelSpace / (perMonth * 12))));
    for (int y = 0; y <= years; ++y) {
        const int x = barLeft + int(std::lround(y * 12 * perMonth));
        painter.setPen(QPen(pal.color(QPalette::Mid), y == 0 ? 1.5 : 0.5));
        painter.drawLine(x, top - 4, x, bottom);
        if (y % labelStep == 0) {
            painter.setPen(pal.color(QPalette::Text));
            const QString text = QString::number(y) + u'年';
            painter.drawText(QRect(x - 30, kMargin, 60, kScaleHeight - 4), Qt::AlignCenter, text);
        }
    }

    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const ExperienceRow& row = rows_.at(i);
        const int y = top + int(i) * kRowHeight;
        painter.setPen(pal.color(QPalette::Text));
        const QString label = metrics.elidedText(row.item, Qt::ElideRight, labels);
        painter.drawText(QRect(kMargin, y, labels, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         label);
        // A short total would round to nothing on a long scale, so anything above zero gets at
        // least 2 pixels; zero months draws no bar.
        const int length =
            std::max(row.months > 0 ? 2 : 0, int(std::lround(row.months * perMonth)));
        const QRect bar(barLeft, y + (kRowHeight - kBarHeight) / 2, length, kBarHeight);
        painter.fillRect(bar, pal.color(QPalette::Highlight));
        painter.drawText(QRect(bar.right() + 6, y, kValueWidth + kMargin, kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, yearsMonthsText(row.months));
    }
    // Takes the row just below the last bar, which sizeHint() counts only when more_ is above
    // zero.
    if (more_ > 0) {
        painter.setPen(pal.color(QPalette::Text));
        painter.drawText(QRect(kMargin, bottom, width() - 2 * kMargin, kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("ほか%1項目").arg(more_));
    }
}

} // namespace vitaro
