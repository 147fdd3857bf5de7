#include "TForm1.h"
#include "ControlText.h"
#include "DateBox.h"
#include "MenuBar.h"
#include "RecordListPanel.h"
#include "SheetChanges.h"
#include "about/UiFonts.h"
#include "service/Dialogs.h"
#include "service/OutputProfiles.h"
#include "service/RecentFiles.h"
#include "service/WorkingFolder.h"
#include "sheet/RecordStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace vitaro {

namespace {
constexpr int kClientWidth = 842;
constexpr int kClientHeight = 531;
} // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programDir, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), programDir_(programDir),
      records_(std::make_unique<RecordStore>()), recentFiles_(std::make_unique<RecentFiles>())
{
    setObjectName(QStringLiteral("Form1"));
    // Dates are read and written the Japanese way wherever the program runs.
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFont(ui::uiFont(8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHeader();
    buildPages();
    // A typed text that is no date is told through the window's dialogs.
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2, DateTimePicker3}) {
        if (auto* box = qobject_cast<DateBox*>(picker))
            box->setRefusal([this](const QString& message) { dialogs_.showMessage(message); });
    }
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1, 1);
    layout->addStretch(); // keeps the header at the top while the page area is hidden
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    // "[*]" in the title is where Qt shows the modified mark ("*") of a changed sheet.
    showDocumentName();
    setUpTabOrder();
    setUpAccessibility();
    connectCommands();
    // The menu bar sits above the client area, which keeps its size: the window grows by the
    // bar's height.
    QMenuBar* menuBar = buildMenuBar(*this);
    layout->setMenuBar(menuBar);
    setAcceptDrops(true);
    menuBar->ensurePolished();
    resize(kClientWidth,
           kClientHeight + menuBar->sizeHint().height() + StatusBar->sizeHint().height());
    changes_ = new SheetChanges(*this);
    RecordList->follow(*changes_);

    FormCreate();
}

TForm1::~TForm1()
{
    // The list follows the record shown, which it reads from this window: it goes while the
    // window is whole, before closing the window moves the focus out of it.
    delete RecordList;
    RecordList = nullptr;
    // A date box that loses the focus as the window closes tells no one.
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2, DateTimePicker3})
        if (auto* box = qobject_cast<DateBox*>(picker))
            box->setRefusal(nullptr);
}

void TForm1::setRecentFiles(std::unique_ptr<RecentFiles> recent)
{
    recentFiles_ = std::move(recent);
    outputProfiles_.reset();
}

QCheckBox* TForm1::CheckBox(int n) const
{
    const bool known = n >= 1 && n <= int(checkBoxes_.size());
    Q_ASSERT_X(known, "TForm1::CheckBox", "no such role box");
    return known ? checkBoxes_[size_t(n - 1)] : nullptr;
}

QString TForm1::TabCaption(int n) const
{
    return PageControl1->tabText(n - 1);
}

void TForm1::setTabCaption(int n, const QString& caption)
{
    const bool known = n >= 1 && n <= PageControl1->count();
    Q_ASSERT_X(known, "TForm1::setTabCaption", "no such tab");
    if (!known)
        return;
    PageControl1->setTabText(n - 1, caption);
    if (QPlainTextEdit* memo = tabMemos_[size_t(n - 1)])
        memo->setAccessibleName(caption);
}

QString TForm1::SexText() const
{
    return fixedListText(ComboBox1);
}

void TForm1::setSexText(const QString& text)
{
    setFixedListText(ComboBox1, text);
}

bool TForm1::RoleGroupShown() const
{
    // Not isVisible(): the group counts as shown while the window itself is hidden.
    return !GroupBox1->isHidden();
}

void TForm1::setRoleGroupShown(bool shown)
{
    GroupBox1->setVisible(shown);
    Button4->setVisible(shown);
}

QDate TForm1::date(Date which) const
{
    return (which == Date::DateTimePicker2 ? DateTimePicker2 : DateTimePicker3)->date();
}

void TForm1::setDate(Date which, const QDate& value)
{
    (which == Date::DateTimePicker2 ? DateTimePicker2 : DateTimePicker3)->setDate(value);
}

QString TForm1::text(Text which) const
{
    switch (which) {
    case Text::Edit5:
        return Edit5->text();
    case Text::Edit6:
        return Edit6->text();
    case Text::Edit7:
        return Edit7->text();
    case Text::Memo3:
        return memoText(Memo3);
    }
    return {};
}

void TForm1::setText(Text which, const QString& value)
{
    switch (which) {
    case Text::Edit5:
        Edit5->setText(value);
        break;
    case Text::Edit6:
        Edit6->setText(value);
        break;
    case Text::Edit7:
        Edit7->setText(value);
        break;
    case Text::Memo3:
        setMemoText(Memo3, value);
        break;
    }
}

// A box that does not exist (asserted against in CheckBox) reads as not ticked and takes no
// change.
bool TForm1::checked(int box) const
{
    const QCheckBox* c = CheckBox(box);
    return c && c->isChecked();
}

void TForm1::setChecked(int box, bool value)
{
    if (QCheckBox* c = CheckBox(box))
        c->setChecked(value);
}

} // namespace vitaro
