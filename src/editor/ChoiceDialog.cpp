/*
 * Asks a modal yes/no question above a list and turns the outcome into a row index. The buttons
 * and a double click end in QDialog's accept or reject, so the answer lives in the dialog's result
 * code and the list's current row, which choice() reads together once the dialog has closed.
 */
#include "ChoiceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vitaro {

ChoiceDialog::ChoiceDialog(const QString& title, const QString& question,
                           const QStringList& choices, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)),
      yes_(new QPushButton(QStringLiteral("はい"), this)),
      no_(new QPushButton(QStringLiteral("いいえ"), this))
{
    setObjectName(QStringLiteral("ChoiceDialog"));
    setWindowTitle(title);
    setModal(true);

    auto* label = new QLabel(question, this);
    // Markup characters in the question show as typed instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setBuddy(list_);
    list_->setObjectName(QStringLiteral("choices"));
    list_->setAccessibleName(question);
    list_->addItems(choices);
    // Enter pressed at once accepts row 0; with no choices the current row stays -1.
    list_->setCurrentRow(0);

    for (QPushButton* button : {yes_, no_})
        button->setAccessibleName(button->text());
    yes_->setObjectName(QStringLiteral("yes"));
    no_->setObjectName(QStringLiteral("no"));
    yes_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(480, 260);

    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<int> ChoiceDialog::choice() const
{
    const int row = list_->currentRow();
    // The list keeps its current row after a decline, and an empty list can still be accepted with
    // row -1, so both are tested.
    if (result() != QDialog::Accepted || row < 0)
        return std::nullopt;
    return row;
}

} // namespace vitaro
