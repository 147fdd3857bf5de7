#include "SkillTotalsWindow.h"

#include "SkillBarChart.h"
#include "formats/FileIo.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/ExperienceTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vitaro {

namespace {

constexpr int kSortRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1; // index into the window's rows

QStandardItem* cell(const QString& text, const QVariant& sortKey, int row)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(sortKey, kSortRole);
    item->setData(row, kRowRole);
    return item;
}

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAccessibleName(text);
    return b;
}

} // namespace

SkillTotalsWindow::SkillTotalsWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), model_(new QStandardItemModel(this)),
      sorted_(new QSortFilterProxyModel(this)), table_(new QTableView(this)),
      kindBox_(new QComboBox(this)), chart_(new SkillBarChart(this))
{
    setObjectName(QStringLiteral("SkillTotalsWindow"));
    setWindowTitle(QStringLiteral("経験年数の集計"));

    model_->setHorizontalHeaderLabels({QStringLiteral("区分"), QStringLiteral("項目"),
                                       QStringLiteral("経験年数"), QStringLiteral("案件数"),
                                       QStringLiteral("最終年月")});
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(kSortRole);
    sorted_->setSortLocaleAware(true);
    table_->setObjectName(QStringLiteral("skillTable"));
    table_->setAccessibleName(QStringLiteral("経験年数の集計"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->sortByColumn(TotalColumn, Qt::DescendingOrder);

    auto* kindLabel = new QLabel(QStringLiteral("区分"), this);
    kindLabel->setBuddy(kindBox_);
    kindBox_->setObjectName(QStringLiteral("kind"));
    kindBox_->setAccessibleName(kindLabel->text());
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(chart_);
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
    connect(kindBox_, &QComboBox::currentIndexChanged, this, &SkillTotalsWindow::showKind);
}

void SkillTotalsWindow::setRows(const QList<ExperienceRow>& rows)
{
    rows_ = rows;
    model_->removeRows(0, model_->rowCount());
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const ExperienceRow& r = rows_.at(i);
        const int n = int(i);
        model_->appendRow({
            cell(r.kind, QVariant::fromValue(int(r.kindOrder)), n),
            cell(r.item, r.item, n),
            cell(yearsMonthsText(r.months), r.months, n),
            cell(QString::number(r.projects), r.projects, n),
            cell(r.lastMonth.toString(QStringLiteral("yyyy/MM")), r.lastMonth, n),
        });
        model_->item(int(i), TotalColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->item(int(i), ProjectsColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    table_->resizeColumnsToContents();

    // The kinds present, in kind order; the chart keeps the chosen one where it can.
    const int chosen = kindBox_->currentData().isValid() ? kindBox_->currentData().toInt() : -1;
    const QSignalBlocker block(kindBox_);
    kindBox_->clear();
    for (int kind = ExperienceRow::Environment; kind <= ExperienceRow::Roles; ++kind) {
        for (const ExperienceRow& r : rows_) {
            if (int(r.kindOrder) == kind) {
                kindBox_->addItem(r.kind, kind);
                break;
            }
        }
    }
    const int again = kindBox_->findData(chosen);
    kindBox_->setCurrentIndex(again >= 0 ? again : 0);
    showKind(kindBox_->currentIndex());
}

QList<ExperienceRow> SkillTotalsWindow::shownRows() const
{
    QList<ExperienceRow> out;
    for (int row = 0; row < sorted_->rowCount(); ++row)
        out << rows_.at(sorted_->index(row, 0).data(kRowRole).toInt());
    return out;
}

void SkillTotalsWindow::showKind(int index)
{
    QList<ExperienceRow> rows;
    if (index >= 0) {
        const int kind = kindBox_->itemData(index).toInt();
        for (const ExperienceRow& r : rows_)
            if (int(r.kindOrder) == kind)
                rows << r;
    }
    chart_->setRows(rows);
}

void SkillTotalsWindow::copyTable()
{
    QGuiApplication::clipboard()->setText(experienceText(shownRows()));
}

void SkillTotalsWindow::saveCsv()
{
    const auto fileName =
        dialogs_.saveFileName({QStringLiteral("CSVファイル|*.csv"), QStringLiteral(".csv"),
                               QStringLiteral("経験年数.csv")});
    if (!fileName)
        return;
    if (!io::writeFileAtomic(*fileName, experienceCsvFile(shownRows())))
        dialogs_.showMessage(QStringLiteral("保存に失敗しました：") +
                             text::visibleName(QFileInfo(*fileName).fileName()));
}

} // namespace vitaro
