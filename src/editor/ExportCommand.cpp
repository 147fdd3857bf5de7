#include "TForm1.h"
#include "WindowSnapshot.h"
#include "export/SkillSheetExport.h"
#include "service/Dialogs.h"
#include "service/RecentFiles.h"
#include "service/FilePlaces.h"

namespace vitaro {

// Export: the sheet as a printable workbook under a name the user picks; cancelling the
// dialog does nothing at all.
void TForm1::Button3Click()
{
    if (!sheetReadyForOutput())
        return;
    const auto fileName = dialogs_.saveFileName(
        {QStringLiteral("ExcelFile|*.xlsx"), QString(), recentFiles().lastFolder()});
    if (!fileName)
        return;
    recentFiles().noteChosenFile(*fileName);
    refuseExportOver(*fileName, AppDir, DocumentFile);
    sheetexport::exportSkillSheet(*Form2, readSnapshot(*this), *fileName, count);
}

} // namespace vitaro
