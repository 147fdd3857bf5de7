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
    const auto job = prepareOutput();
    if (!job)
        return;
    const auto fileName =
        chooseOutputFile(QStringLiteral("Word|*.docx"), QStringLiteral(".docx"), *job);
    if (!fileName)
        return;
    QStringList notes;
    docx::writeDocx(job->copy, submissionOptions(job->copy, job->request),
                    copyName(job->copy, job->request.date), *fileName, notes);
    showMessages(dialogs_, notes);
    dialogs_.showMessage(docx::docxWrittenMessage(*fileName));
    tell(QStringLiteral("Word 文書に出力しました：") +
         text::visibleName(QDir::toNativeSeparators(*fileName)));
}

} // namespace vitaro
