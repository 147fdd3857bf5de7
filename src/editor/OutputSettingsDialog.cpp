/*
 * Builds a modal form for one output profile, fills it from a profile and reads it back into one.
 * The controls themselves hold the state being edited: showProfile() writes them, shown() reads
 * them, and update() derives the enabled controls, the summary and the OK button from what shown()
 * returns. The constructor creates the record rows first, then shows the starting profile, then
 * connects the signals that call update() on later changes. answer() gives the same reading as
 * shown(), but only once the dialog was accepted.
 */
#include "OutputSettingsDialog.h"

#include "DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vitaro {

// The input is copied into input_, because its profile lookup and record count are needed for as
// long as the dialog lives. The controls start as children of the dialog; the layouts below move
// those placed in a group box under that box, and Qt's parent ownership deletes them.
OutputSettingsDialog::OutputSettingsDialog(const OutputDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input), profile_(new QComboBox(this)),
      standard_(named(new QRadioButton(QStringLiteral("従来の形式(&S)"), this))),
      submission_(named(new QRadioButton(QStringLiteral("提出用(&T)"), this))),
      address_(named(new QCheckBox(QStringLiteral("住所を載せる(&A)"), this))),
      allRecords_(named(new QRadioButton(QStringLiteral("すべての案件(&L)"), this))),
      pickedRecords_(named(new QRadioButton(QStringLiteral("選んだ案件(&K)"), this))),
      recentRecords_(named(new QRadioButton(QStringLiteral("最近の案件(&R)"), this))),
      recordList_(new QListWidget(this)), years_(new QSpinBox(this)),
      anonymous_(new QGroupBox(QStringLiteral("匿名化する(&N)"), this)),
      initials_(new QLineEdit(this)),
      age_(named(new QRadioButton(QStringLiteral("年齢(&G)"), this))),
      decade_(named(new QRadioButton(QStringLiteral("年代(&D)"), this))),
      showSex_(named(new QCheckBox(QStringLiteral("性別を出す(&X)"), this))),
      station_(new QLineEdit(this)), education_(new QLineEdit(this)),
      replacements_(new QPlainTextEdit(this)), summary_(new QLabel(this)),
      ok_(named(new QPushButton(QStringLiteral("OK"), this))),
      cancel_(named(new QPushButton(QStringLiteral("キャンセル"), this)))
{
    setObjectName(QStringLiteral("OutputSettingsDialog"));
    setWindowTitle(QStringLiteral("出力設定"));
    setModal(true);

    profile_->setEditable(true);
    profile_->addItems(input_.profiles);
    // A typed name stays in the edit field and does not become a list entry on Enter; shown()
    // reads the field, so new names still reach the answer.
    profile_->setInsertPolicy(QComboBox::NoInsert);
    auto* profileLabel = labelFor(profile_, QStringLiteral("プロファイル(&P)"), this);

    auto* layouts = new QButtonGroup(this);
    layouts->addButton(standard_);
    layouts->addButton(submission_);
    auto* layoutBox = new QGroupBox(QStringLiteral("形式"), this);
    auto* layoutRow = new QHBoxLayout(layoutBox);
    layoutRow->addWidget(standard_);
    layoutRow->addWidget(submission_);
    layoutRow->addWidget(address_);
    layoutRow->addStretch();

    // An explicit group keeps these three exclusive among themselves, whichever widget they end up
    // under.
    auto* records = new QButtonGroup(this);
    for (QRadioButton* b : {allRecords_, pickedRecords_, recentRecords_})
        records->addButton(b);
    // Row i stands for record number i + 1, which showProfile() and shown() both rely on, so the
    // rows must stay in the order of input_.records.
    for (const QStringList& row : input_.records) {
        auto* item = new QListWidgetItem(row.join(QStringLiteral("　")), recordList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    recordList_->setAccessibleName(QStringLiteral("出力する案件"));
    years_->setRange(1, 50);
    years_->setSuffix(QStringLiteral(" 年以内に終わった案件"));
    years_->setAccessibleName(QStringLiteral("最近の年数"));
    auto* recordBox = new QGroupBox(QStringLiteral("案件"), this);
    auto* recordGrid = new QVBoxLayout(recordBox);
    auto* recordRow = new QHBoxLayout;
    recordRow->addWidget(allRecords_);
    recordRow->addWidget(pickedRecords_);
    recordRow->addWidget(recentRecords_);
    recordRow->addWidget(years_);
    recordRow->addStretch();
    recordGrid->addLayout(recordRow);
    recordGrid->addWidget(recordList_);

    // Unchecking a checkable group box disables the fields inside but keeps their contents, and
    // shown() still reads them.
    anonymous_->setCheckable(true);
    anonymous_->setAccessibleName(QStringLiteral("匿名化する"));
    // The proposed initials are only a hint: if the field is left empty, shown() returns empty
    // initials, not the proposal.
    initials_->setPlaceholderText(input_.proposedInitials.isEmpty() ? QStringLiteral("例: Y.T.")
                                                                    : input_.proposedInitials);
    station_->setPlaceholderText(QStringLiteral("そのまま（例: JR中央線沿線）"));
    education_->setPlaceholderText(QStringLiteral("そのまま（例: 私立大学 工学部 卒）"));
    auto* ages = new QButtonGroup(this);
    ages->addButton(age_);
    ages->addButton(decade_);
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(age_);
    ageRow->addWidget(decade_);
    ageRow->addWidget(showSex_);
    ageRow->addStretch();
    auto* anonymousForm = new QFormLayout(anonymous_);
    anonymousForm->addRow(labelFor(initials_, QStringLiteral("イニシャル(&I)"), this), initials_);
    anonymousForm->addRow(new QLabel(QStringLiteral("生年月日の代わり"), this), ageRow);
    anonymousForm->addRow(labelFor(station_, QStringLiteral("最寄駅の代わり(&E)"), this), station_);
    anonymousForm->addRow(labelFor(education_, QStringLiteral("最終学歴の代わり(&U)"), this),
                          education_);
    anonymousForm->addRow(new QLabel(QStringLiteral("住所は出力しません。"), this));

    replacements_->setPlaceholderText(QStringLiteral("1 行に 1 組: 株式会社ABC銀行=大手銀行"));
    // Tab moves on to the next control instead of typing a tab into the text.
    replacements_->setTabChangesFocus(true);
    replacements_->setMaximumHeight(80);
    auto* replaceLabel = labelFor(replacements_, QStringLiteral("置き換え(&W)"), this);

    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(profileLabel);
    profileRow->addWidget(profile_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(profileRow);
    layout->addWidget(layoutBox);
    layout->addWidget(recordBox, 1);
    layout->addWidget(anonymous_);
    layout->addWidget(replaceLabel);
    layout->addWidget(replacements_);
    layout->addLayout(buttons);
    resize(620, 640);

    // Filled before the connections below, so the constructor runs update() once, at the end of
    // showProfile(), and not for each control on the way.
    showProfile(input_.shown);
    // activated comes only from the user's choice, so the setCurrentText() in showProfile() cannot
    // call back into this. Without a lookup function, choosing an entry changes the name alone.
    connect(profile_, &QComboBox::activated, this, [this](int index) {
        if (input_.profile)
            showProfile(input_.profile(profile_->itemText(index)));
    });
    // Only controls that affect the summary, the enabled states or OK are connected; the address,
    // the age form and the text fields affect none of them.
    for (QRadioButton* b : {standard_, submission_, allRecords_, pickedRecords_, recentRecords_})
        connect(b, &QRadioButton::toggled, this, &OutputSettingsDialog::update);
    connect(anonymous_, &QGroupBox::toggled, this, &OutputSettingsDialog::update);
    connect(recordList_, &QListWidget::itemChanged, this, &OutputSettingsDialog::update);
    connect(years_, &QSpinBox::valueChanged, this, &OutputSettingsDialog::update);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets every control that shown() reads, so nothing of the previously shown profile remains.
// Checking one radio button clears the others in its group.
void OutputSettingsDialog::showProfile(const OutputProfile& p)
{
    const OutputSettings& s = p.settings;
    profile_->setCurrentText(p.name);
    (p.choice.layout == OutputLayout::Submission ? submission_ : standard_)->setChecked(true);
    address_->setChecked(p.choice.showAddress);
    (s.records == OutputSettings::Records::Listed   ? pickedRecords_
     : s.records == OutputSettings::Records::Recent ? recentRecords_
                                                    : allRecords_)
        ->setChecked(true);
    // listed holds numbers counted from 1: with four rows, {1, 3} ticks rows 0 and 2. A number
    // beyond the last row has nothing to tick and is missing from the next shown().
    for (int i = 0; i < recordList_->count(); ++i)
        recordList_->item(i)->setCheckState(s.listed.contains(i + 1) ? Qt::Checked : Qt::Unchecked);
    // shown() stores 0 years unless recent records are chosen, so such a profile opens with 5. The
    // spin box limits larger values to its maximum of 50.
    years_->setValue(s.sinceYears > 0 ? s.sinceYears : 5);
    anonymous_->setChecked(s.anonymous);
    initials_->setText(s.initials);
    (s.age == OutputSettings::Age::Decade ? decade_ : age_)->setChecked(true);
    showSex_->setChecked(s.showSex);
    station_->setText(s.station);
    education_->setText(s.education);
    QStringList pairs;
    for (const auto& [from, to] : s.replacements)
        pairs << from + u'=' + to;
    replacements_->setPlainText(pairs.join(u'\n'));
    // Needed even after the connections exist, since a control set to the value it already has
    // sends no signal.
    update();
}

OutputProfile OutputSettingsDialog::shown() const
{
    OutputProfile p;
    p.name = profile_->currentText().trimmed();
    if (p.name.isEmpty())
        p.name = OutputProfiles::ownUse();
    // The address box keeps its tick while disabled, so the layout is tested as well: a ticked box
    // under the standard layout gives false.
    p.choice = {submission_->isChecked() ? OutputLayout::Submission : OutputLayout::Standard,
                submission_->isChecked() && address_->isChecked()};
    OutputSettings& s = p.settings;
    s.records = pickedRecords_->isChecked()   ? OutputSettings::Records::Listed
                : recentRecords_->isChecked() ? OutputSettings::Records::Recent
                                              : OutputSettings::Records::All;
    // Ticks are collected whichever record choice is active; s.records tells whether they apply.
    for (int i = 0; i < recordList_->count(); ++i)
        if (recordList_->item(i)->checkState() == Qt::Checked)
            s.listed << i + 1;
    s.sinceYears = recentRecords_->isChecked() ? years_->value() : 0;
    s.anonymous = anonymous_->isChecked();
    s.initials = initials_->text().trimmed();
    s.age = decade_->isChecked() ? OutputSettings::Age::Decade : OutputSettings::Age::Years;
    s.showSex = showSex_->isChecked();
    s.station = station_->text().trimmed();
    s.education = education_->text().trimmed();
    // The reverse of the joining in showProfile(), one pair per line. A line that
    // parseReplacement() finds no pair in adds nothing and does not hold back OK.
    for (const QString& line : replacements_->toPlainText().split(u'\n'))
        if (const auto pair = parseReplacement(line.trimmed()))
            s.replacements << *pair;
    return p;
}

std::optional<OutputProfile> OutputSettingsDialog::answer() const
{
    // result() is Rejected until the dialog is accepted, so this also gives nullopt before exec()
    // has run.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return shown();
}

// Hides QWidget::update(): inside this class, update() refreshes the dialog's state and does not
// request a repaint.
void OutputSettingsDialog::update()
{
    address_->setEnabled(submission_->isChecked());
    recordList_->setEnabled(pickedRecords_->isChecked());
    years_->setEnabled(recentRecords_->isChecked());
    // Read through shown() so that the summary and the OK button describe what answer() would
    // return.
    const OutputSettings s = shown().settings;
    QString what;
    if (s.records == OutputSettings::Records::Listed)
        what = QStringLiteral("選んだ案件 %1 件").arg(s.listed.size());
    else if (s.records == OutputSettings::Records::Recent)
        what = QStringLiteral("%1 年以内に終わった案件").arg(s.sinceYears);
    else
        what = QStringLiteral("すべての案件（%1 件）").arg(input_.records.size());
    summary_->setText(what + (s.anonymous ? QStringLiteral("を、匿名化して出力します。")
                                          : QStringLiteral("を出力します。")));
    // Only picked records with no tick block OK: choosing 選んだ案件 with nothing ticked shows 0 件 and
    // disables it, and the first tick enables it again through itemChanged.
    ok_->setEnabled(s.records != OutputSettings::Records::Listed || !s.listed.isEmpty());
}

} // namespace vitaro
