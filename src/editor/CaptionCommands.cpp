#include "OneLineText.h"
#include "TForm1.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"
#include "service/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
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

} // namespace

// The role group title always, then the labels of the ticked roles; all nine lines are
// written whatever was asked.
void TForm1::Button4Click()
{
    GroupBox1->setTitle(askCaption(dialogs_, QStringLiteral("タイトルの編集"),
                                   QStringLiteral("元のタイトル："),
                                   QStringLiteral("新しいタイトル："), GroupBox1->title()));
    QStringList lines;
    for (int n = 1; n <= rolelabels::kRoleCount; ++n) {
        QCheckBox* box = CheckBox(n);
        if (box->isChecked())
            box->setText(askItem(dialogs_, box->text()));
        lines << box->text();
    }
    lines << GroupBox1->title();
    if (!lines::writeLinesFile(AppDir + rolelabels::kFileName, lines))
        dialogs_.showMessage(QStringLiteral("保存に失敗しました：項目名.txt"));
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
