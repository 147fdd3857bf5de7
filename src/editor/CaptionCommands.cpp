#include "OneLineText.h"
#include "TForm1.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"
#include "service/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace vitaro {

namespace {

// The input box of a caption: the old one above, the new one asked below (CR between). A
// caption is one line of its file, so the answer is made one line whoever gave it.
QString askCaption(Dialogs& dialogs, const QString& boxCaption, const QString& oldLabel,
                   const QString& newLabel, const QString& current)
{
    return oneLine(dialogs.inputBox(boxCaption, oldLabel + current + u'\r' + newLabel, current));
}

QString askItem(Dialogs& dialogs, const QString& current)
{
    return askCaption(dialogs, QStringLiteral("項目の編集"), QStringLiteral("元の項目名："),
                      QStringLiteral("新しい項目名："), current);
}

// The role labels and the group title, one line each, as the labels file holds them.
QStringList roleLines(const TForm1& f)
{
    QStringList lines;
    for (int n = 1; n <= rolelabels::kRoleCount; ++n)
        lines << f.CheckBox(n)->text();
    return lines << f.GroupBox1->title();
}

} // namespace

// The role group title always, then the labels of the ticked roles; all nine lines are
// written when any of them changed. Answers that change nothing (キャンセル keeps the old
// text) leave the sheet and its files as they were.
void TForm1::Button4Click()
{
    const QStringList before = roleLines(*this);
    GroupBox1->setTitle(askCaption(dialogs_, QStringLiteral("タイトルの編集"),
                                   QStringLiteral("元のタイトル："),
                                   QStringLiteral("新しいタイトル："), GroupBox1->title()));
    for (int n = 1; n <= rolelabels::kRoleCount; ++n) {
        QCheckBox* box = CheckBox(n);
        if (box->isChecked())
            box->setText(askItem(dialogs_, box->text()));
    }
    const QStringList lines = roleLines(*this);
    if (lines == before)
        return;
    if (!lines::writeLinesFile(AppDir + rolelabels::kFileName, lines))
        dialogs_.showMessage(QStringLiteral("保存に失敗しました：項目名.txt"));
}

void TForm1::RenameFieldsClick()
{
    PageControl1->setCurrentWidget(TabSheet3);
    for (QLineEdit* box : {Label4, Label5, Label6, Label7, Label8})
        renameField(box);
}

void TForm1::renameField(QLineEdit* box)
{
    const QString name = askItem(dialogs_, box->text());
    if (name != box->text())
        box->setText(name);
}

// Renames the active tab, whichever tab header was pressed.
void TForm1::TabSheet1MouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        return;
    const int active = PageControl1->currentIndex();
    if (active < 0)
        return;
    setTabCaption(active + 1, askItem(dialogs_, TabCaption(active + 1)));
}

void TForm1::Button11Click()
{
    setRoleGroupShown(!RoleGroupShown());
}

} // namespace vitaro
