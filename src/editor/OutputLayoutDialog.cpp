/*
 * Asks for the layout of an output and whether it shows the address. The constructor presets the
 * controls from the choice passed in, and choice() reads them back after the dialog has closed.
 * The address box depends on the submission layout: it is enabled only while that layout is
 * selected, and its tick counts only then.
 */
#include "OutputLayoutDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vitaro {
namespace {

// A control's accessible name is its visible text, without the mnemonic's marker.
template <class Control>
Control* named(Control* control)
{
    // The marker is removed because a screen reader would otherwise get it as part of the name:
    // "提出用(&T)" becomes "提出用(T)".
    control->setAccessibleName(QString(control->text()).remove(u'&'));
    return control;
}

} // namespace

OutputLayoutDialog::OutputLayoutDialog(const OutputChoice& shown, QWidget* parent)
    : QDialog(parent),
      standard_(named(new QRadioButton(QStringLiteral("従来の形式(&S)"), this))),
      submission_(named(new QRadioButton(QStringLiteral("提出用(&T)"), this))),
      address_(named(new QCheckBox(QStringLiteral("住所を載せる(&A)"), this))),
      ok_(named(new QPushButton(QStringLiteral("OK"), this))),
      cancel_(named(new QPushButton(QStringLiteral("キャンセル"), this)))
{
    setObjectName(QStringLiteral("OutputLayoutDialog"));
    setWindowTitle(QStringLiteral("出力の形式"));
    setModal(true);

    auto* question = new QLabel(QStringLiteral("どの形式で出力しますか？"), this);
    auto* standardNote = new QLabel(
        QStringLiteral("職務経歴書のブックと同じ並び。これまでの出力と同じです。"), this);
    auto* submissionNote = new QLabel(
        QStringLiteral("見出し付きの表、技術要素・経験年数、案件ごとの表。A4 縦で、"
                       "案件はページをまたぎません。"),
        this);
    // Plain text keeps Qt from guessing at rich text, and word wrap lets the long notes fit the
    // dialog's width.
    for (QLabel* label : {question, standardNote, submissionNote}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    // The indent sets each note under its radio button, in line with the address row's spacing of
    // 24 below.
    for (QLabel* note : {standardNote, submissionNote})
        note->setIndent(24);

    // The group makes the two layouts exclude each other, so checking one unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(standard_);
    group->addButton(submission_);
    standard_->setObjectName(QStringLiteral("standard"));
    submission_->setObjectName(QStringLiteral("submission"));
    address_->setObjectName(QStringLiteral("address"));
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    (shown.layout == OutputLayout::Submission ? submission_ : standard_)->setChecked(true);
    address_->setChecked(shown.showAddress);
    // The initial state is set by hand, because the connection below is made after the radio
    // button was checked and so misses that change.
    address_->setEnabled(submission_->isChecked());
    // toggled carries the new checked state, so leaving the submission layout disables the box but
    // keeps its tick for a switch back.
    connect(submission_, &QRadioButton::toggled, address_, &QCheckBox::setEnabled);
    ok_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(standard_);
    layout->addWidget(standardNote);
    layout->addWidget(submission_);
    layout->addWidget(submissionNote);
    auto* addressRow = new QHBoxLayout;
    addressRow->addSpacing(24);
    addressRow->addWidget(address_);
    layout->addLayout(addressRow);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(440, 240);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<OutputChoice> OutputLayoutDialog::choice() const
{
    // Cancelling, closing the window and asking before an answer all give nullopt.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    // A disabled box can still be ticked, so the layout is tested again: the standard layout with
    // a ticked box gives showAddress false.
    return OutputChoice{submission_->isChecked() ? OutputLayout::Submission : OutputLayout::Standard,
                        submission_->isChecked() && address_->isChecked()};
}

} // namespace vitaro
