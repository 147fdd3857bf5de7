#include "TForm1.h"
#include "formats/VisibleText.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTabWidget>

namespace vitaro {

namespace {

const QString kCaption = QStringLiteral("ヴィタロ！　（職務経歴書生成アプリケーション）");

// How long a confirmation stays in the status bar.
constexpr int kToldMs = 10000;

// A name as a window title shows it: "[*]" would be taken for the modified mark, and two of
// them in a row show one.
QString titleText(const QString& name)
{
    QString text = name;
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

void TForm1::showDocumentName()
{
    setWindowFilePath(DocumentFile);
    if (PageControl1->isHidden() && DocumentFile.isEmpty()) {
        // No sheet yet: the caption alone.
        setWindowTitle(kCaption + QStringLiteral("[*]"));
        return;
    }
    const QString name = DocumentFile.isEmpty()
                             ? QStringLiteral("無題")
                             : text::visibleName(QFileInfo(DocumentFile).fileName());
    setWindowTitle(titleText(name) + QStringLiteral("[*] - ") + kCaption);
}

void TForm1::tell(const QString& text)
{
    StatusBar->showMessage(text, kToldMs);
}

} // namespace vitaro
