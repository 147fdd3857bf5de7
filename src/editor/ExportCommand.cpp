#include "FileToWrite.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "automation/XlsxWriter.h"
#include "service/Dialogs.h"
#include "service/FilePlaces.h"
#include "service/RecentFiles.h"
#include "formats/VisibleText.h"
#include "sheet/RecordStore.h"


#include <QDir>

namespace vitaro {

// Export: the sheet as a printable workbook under a name the user picks; cancelling the
// dialog does nothing at all.
void TForm1::Button3Click()
{
    const auto job = prepareOutput();
    if (!job)
        return;
    const TailoredCopy& copy = job->copy;
    // An anonymised copy is proposed under a name that carries no one's name; otherwise the
    // dialog opens on the last folder, as it always has.
    const QString start =
        copy.anonymous ? QDir(recentFiles().lastFolder())
                             .filePath(copyName(copy, job->request.date) + QStringLiteral(".xlsx"))
                       : recentFiles().lastFolder();
    const auto fileName = chooseFileToWrite(
        dialogs_, {QStringLiteral("ExcelFile|*.xlsx"), QString(), start},
        [](const QString& name) { return xl::detail::withXlsxExtension(name); },
        [this](const QString& name) {
            recentFiles().noteChosenFile(name);
            refuseExportOver(name, AppDir, DocumentFile);
        });
    if (!fileName)
        return;
    sheetexport::ExportBook book;
    try {
        exportCopy(book, copy, job->request, *fileName, count);
    } catch (...) {
        showMessages(dialogs_, book.takeNotes());
        throw;
    }
    showMessages(dialogs_, book.takeNotes());
    tell(QStringLiteral("経歴書を出力しました：") +
         text::visibleName(QDir::toNativeSeparators(*fileName)));
}

} // namespace vitaro
