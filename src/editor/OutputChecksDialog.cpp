/*
 * Lists the findings and turns the user's action into the dialog's result, which choice() then
 * reads. The buttons accept or reject directly, while a chosen list item goes through chosen(),
 * which calls the callback and then rejects. Each item carries its index into findings_, the
 * dialog's own copy of the list.
 */
#include "OutputChecksDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vitaro {

namespace {
constexpr int kIndexRole = Qt::UserRole; // the finding's index
}

OutputChecksDialog::OutputChecksDialog(const QList<OutputFinding>& findings, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)),
      proceed_(new QPushButton(QStringLiteral("このまま出力"), this)),
      goBack_(new QPushButton(QStringLiteral("戻って修正"), this)), findings_(findings)
{
    setObjectName(QStringLiteral("OutputChecksDialog"));
    setWindowTitle(QStringLiteral("出力前の確認"));
    setModal(true);

    auto* intro = new QLabel(
        QStringLiteral("次の点が見つかりました。ダブルクリックでその場所を表示します。"), this);
    intro->setWordWrap(true);
    intro->setBuddy(list_);
    list_->setObjectName(QStringLiteral("findings"));
    list_->setAccessibleName(QStringLiteral("見つかった点"));
    for (qsizetype i = 0; i < findings.size(); ++i) {
        auto* item = new QListWidgetItem(findings[i].text, list_);
        // The index leads chosen() back to the whole finding, of which the item shows just the
        // text.
        item->setData(kIndexRole, int(i));
        item->setToolTip(findings[i].text);
    }
    // The first finding starts as the current one, so the keyboard has a row to act on; an empty
    // list has no row to select.
    if (list_->count() > 0)
        list_->setCurrentRow(0);

    proceed_->setObjectName(QStringLiteral("proceed"));
    proceed_->setAccessibleName(proceed_->text());
    goBack_->setObjectName(QStringLiteral("goBack"));
    goBack_->setAccessibleName(goBack_->text());
    // Going back is the safe answer to Enter.
    goBack_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(goBack_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(proceed_, &QPushButton::clicked, this, &QDialog::accept);
    connect(goBack_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &OutputChecksDialog::chosen);
    connect(list_, &QListWidget::itemActivated, this, &OutputChecksDialog::chosen);
}

void OutputChecksDialog::setShowPlace(std::function<void(const OutputFinding&)> showPlace)
{
    showPlace_ = std::move(showPlace);
}

// The result is Rejected until the dialog is accepted, so asking before it closes gives GoBack
// too.
FindingsChoice OutputChecksDialog::choice() const
{
    return result() == QDialog::Accepted ? FindingsChoice::Proceed : FindingsChoice::GoBack;
}

void OutputChecksDialog::chosen(QListWidgetItem* item)
{
    // No item gives -1, which the range check below turns away. A finding without a place leaves
    // the dialog open and answered_ unset, so another can still be chosen.
    const int index = item ? item->data(kIndexRole).toInt() : -1;
    // A double click also activates the item: one answer only.
    if (index < 0 || index >= findings_.size() || !findings_[index].hasPlace() || answered_)
        return;
    // Set before the callback runs, so a second signal arriving during it is ignored as well.
    answered_ = true;
    if (showPlace_)
        showPlace_(findings_[index]);
    // The callback has already run by now, so it is called while the dialog is still open. Without
    // a callback the dialog just closes as GoBack.
    reject();
}

} // namespace vitaro
