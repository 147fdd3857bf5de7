/*
 * Shows one set of experience totals twice, as a sortable table and as a bar chart of a single
 * kind, and exports the table as text or CSV. setTotals() is the entry point for data: it fills
 * the model, reapplies the heading's sort, rebuilds the kind box and redraws the chart through
 * showKind(). The table and both exports read rows through the model's current order, while the
 * chart walks the totals in their own order, so sorting the table leaves the chart alone.
 */
#include "SkillTotalsWindow.h"

#include "SkillBarChart.h"
#include "formats/FileIo.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/ExperienceTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace vitaro {

namespace {

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAccessibleName(text);
    return b;
}

} // namespace

SkillTotalsWindow::SkillTotalsWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), model_(new SkillTotalsModel(this)),
      table_(new QTableView(this)),
      kindBox_(new QComboBox(this)), chart_(new SkillBarChart(this))
{
    setObjectName(QStringLiteral("SkillTotalsWindow"));
    setWindowTitle(QStringLiteral("経験年数の集計"));

    table_->setObjectName(QStringLiteral("skillTable"));
    table_->setAccessibleName(QStringLiteral("経験年数の集計"));
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The model is still empty, so this sorts nothing yet; it sets the heading's sort indicator,
    // which setTotals() reads back once there are totals.
    table_->sortByColumn(TotalColumn, Qt::DescendingOrder);

    auto* kindLabel = new QLabel(QStringLiteral("区分"), this);
    kindLabel->setBuddy(kindBox_);
    kindBox_->setObjectName(QStringLiteral("kind"));
    kindBox_->setAccessibleName(kindLabel->text());
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(chart_);
    // Lets the chart widen with the scroll area instead of staying at its own size.
    scroll->setWidgetResizable(true);
    chart_->setAccessibleName(QStringLiteral("経験年数のグラフ"));
    auto* chartBox = new QGroupBox(QStringLiteral("経験年数のグラフ"), this);
    chartBox->setAccessibleName(chartBox->title());
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(kindBox_, 1);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->addLayout(kindRow);
    chartLayout->addWidget(scroll, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(table_);
    splitter->addWidget(chartBox);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // The table's five columns fit without scrolling at the window's first size.
    splitter->setSizes({540, 420});

    QPushButton* copy = button(QStringLiteral("コピー"), QStringLiteral("copy"), this);
    QPushButton* save = button(QStringLiteral("CSVで保存"), QStringLiteral("saveCsv"), this);
    QPushButton* close = button(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(960, 520);

    connect(copy, &QPushButton::clicked, this, &SkillTotalsWindow::copyTable);
    connect(save, &QPushButton::clicked, this, &SkillTotalsWindow::saveCsv);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Runs for a choice made in the box. setTotals() blocks this signal while it refills the box
    // and calls showKind() itself.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, &SkillTotalsWindow::showKind);
}

void SkillTotalsWindow::setRows(const QList<ExperienceRow>& rows)
{
    setTotals(std::make_shared<const ExperienceTotals>(ExperienceTotals::fromRows(rows)));
}

void SkillTotalsWindow::setTotals(std::shared_ptr<const ExperienceTotals> totals)
{
    // totals must not be null here: the model would accept it, but the kind loop below
    // dereferences it.
    model_->setTotals(std::move(totals));
    // The order the table shows stays the one chosen by its heading.
    const QHeaderView* header = table_->horizontalHeader();
    // The model has just gone back to the totals' own order, so the sort has to be applied again
    // to match the indicator still shown in the heading.
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    table_->resizeColumnsToContents();

    // The kinds present, in kind order; the chart keeps the chosen one where it can.
    const int chosen = kindBox_->currentData().isValid() ? kindBox_->currentData().toInt() : -1;
    // Clearing and refilling the box changes its current index several times; unblocked, each
    // change would redraw the chart from a half-filled list. The previous choice is read before
    // this point because clear() discards it.
    const QSignalBlocker block(kindBox_);
    kindBox_->clear();
    const ExperienceTotals& t = *model_->totals();
    // Counts through the enum values, so the kinds must stay consecutive from Environment to
    // Roles. Each one's value is stored as item data, since absent kinds are skipped and a box
    // index does not equal a kind.
    for (int kind = ExperienceRow::Environment; kind <= ExperienceRow::Roles; ++kind)
        if (t.has(ExperienceRow::Kind(kind)))
            kindBox_->addItem(t.kindName(ExperienceRow::Kind(kind)), kind);
    const int again = kindBox_->findData(chosen);
    // Falls back to the first kind when the earlier choice is gone. With no kinds at all the box
    // stays at index -1, and showKind() then empties the chart.
    kindBox_->setCurrentIndex(again >= 0 ? again : 0);
    showKind(kindBox_->currentIndex());
}

QList<ExperienceRow> SkillTotalsWindow::shownRows() const
{
    QList<ExperienceRow> out;
    // Builds a full row for each item in memory, unlike the CSV export, which fetches rows one by
    // one.
    for (int row = 0; row < model_->rowCount(); ++row)
        out << model_->totals()->row(model_->itemAt(row));
    return out;
}

void SkillTotalsWindow::showKind(int index)
{
    // The totals are longest first: the first of the kind are the ones charted.
    QList<ExperienceRow> rows;
    int more = 0;
    if (index >= 0 && model_->totals()) {
        const auto kind = ExperienceRow::Kind(kindBox_->itemData(index).toInt());
        const ExperienceTotals& t = *model_->totals();
        // Goes on past the limit to count what is left out: 250 items of the kind give 200 rows
        // and more = 50.
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t.kind(i) != kind)
                continue;
            if (rows.size() < kChartItems)
                rows << t.row(i);
            else
                ++more;
        }
    }
    chart_->setRows(rows, more);
}

void SkillTotalsWindow::copyTable()
{
    QGuiApplication::clipboard()->setText(experienceText(shownRows()));
}

namespace {

// The CSV file written a piece at a time, in the order shown; false when it cannot be written.
bool writeCsvFile(const QString& path, const SkillTotalsModel& model)
{
    // The rows go to a temporary file, and commit() is reached only if every step succeeded, so a
    // failed write returns false without committing.
    io::AtomicFile out(path);
    if (!out.open())
        return false;
    QFile file(out.tempPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = true;
    // The writer pulls rows by number and hands back encoded pieces. After the first short or
    // failed write ok stays false, and the remaining pieces are skipped rather than written after
    // a gap.
    writeExperienceCsvFile(
        model.rowCount(),
        [&model](qsizetype row) { return model.totals()->row(model.itemAt(int(row))); },
        [&](const QByteArray& piece) { ok = ok && file.write(piece) == piece.size(); });
    // QFile buffers its writes, so an error such as a full disk may only show up at this flush.
    ok = ok && file.flush();
    // Closed before commit() so that this handle no longer holds the temporary file open.
    file.close();
    return ok && out.commit();
}

} // namespace

void SkillTotalsWindow::saveCsv()
{
    const auto fileName =
        dialogs_.saveFileName({QStringLiteral("CSVファイル|*.csv"), QStringLiteral(".csv"),
                               QStringLiteral("経験年数.csv")});
    // No name means the dialog was cancelled, which ends the command without a message.
    if (!fileName)
        return;
    // Only a failure is reported, naming the file without its folder.
    if (!writeCsvFile(*fileName, *model_))
        dialogs_.showMessage(QStringLiteral("保存に失敗しました：") +
                             text::visibleName(QFileInfo(*fileName).fileName()));
}

} // namespace vitaro
