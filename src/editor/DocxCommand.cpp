#include "FileToWrite.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "docx/SheetDocx.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/FilePlaces.h"
#include "service/RecentFiles.h"
#include "sheet/RecordStore.h"

#include <QDir>

namespace vitaro {

// The sheet as a Word document under a name the user picks, after the output settings and the
// checks; cancelling any of them does nothing.
void TForm1::ExportDocxClick()
{
    const auto request = chooseOutput();
    if (!request)
        return;
    const TailoredCopy copy = copyFor(readSnapshot(*this), records_->all(), *request);
    if (!sheetReadyForOutput(*request, copy))
        return;
    const QString title = copyName(copy, request->date);
    const QString proposed =
        QDir(recentFiles().lastFolder()).filePath(title + QStringLiteral(".docx"));
    const auto fileName = chooseFileToWrite(
        dialogs_, {QStringLiteral("Word|*.docx"), QStringLiteral(".docx"), proposed},
        [](const QString& name) { return name; },
        [this](const QString& name) {
            recentFiles().noteChosenFile(name);
            refuseOutputOver(name, AppDir, DocumentFile);
        });
    if (!fileName)
        return;
    QStringList notes;
    docx::writeDocx(copy, submissionOptions(copy, *request), title, *fileName, notes);
    showMessages(dialogs_, notes);
    dialogs_.showMessage(docx::docxWrittenMessage(*fileName));
    tell(QStringLiteral("Word 文書に出力しました：") +
         text::visibleName(QDir::toNativeSeparators(*fileName)));
}

} // namespace vitaro
