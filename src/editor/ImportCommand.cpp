#include "SheetChanges.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "formats/Clock.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/RecentFiles.h"
#include "sheet/RecordTableWrite.h"
#include "sheet/SheetFile.h"
#include "sheetimport/WorkbookImport.h"

#include <QDir>
#include <QFileInfo>

namespace vitaro {

// 取り込み: the sheet set aside as New would ask, a workbook chosen, read and shown for review;
// only what the review accepts becomes a new sheet. Nothing changes before that.
void TForm1::ImportWorkbookClick()
{
    if (!maySetSheetAside())
        return;
    const FileDialogRequest request{QStringLiteral("Excel ブック|*.xlsx"), QStringLiteral(".xlsx"),
                                    recentFiles().lastFolder()};
    if (const auto fileName = dialogs_.openFileName(request))
        importWorkbook(*fileName);
}

void TForm1::ImportNamedWorkbook(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        dialogs_.showMessage(QStringLiteral("ファイルが見つかりません：") +
                             text::visibleName(QDir::toNativeSeparators(fileName)));
        return;
    }
    if (maySetSheetAside())
        importWorkbook(fileName);
}

void TForm1::importWorkbook(const QString& fileName)
{
    const QDate today = clock::today();
    const sheetimport::ImportedSheet found =
        sheetimport::importFile(fileName, sheetfile::newSheet(today, readSnapshot(*this)), today);
    const std::optional<sheetimport::ImportedSheet> accepted =
        dialogs_.reviewImport(found, fileName);
    if (!accepted)
        return;
    // New empties the undo history with the records: the import is no step to take back.
    Button8Click();
    QList<Record> records;
    for (const sheetimport::ImportedRecord& record : accepted->records)
        records << record.record;
    recordfiles::writeRecords(AppDir, records);
    sheetfile::writeRoleLabels(accepted->sheet, AppDir);
    showSheet(*this, accepted->sheet);
    const std::exception_ptr loadError = showRecordsFromStart(int(records.size()));
    // The sheet is new and not saved anywhere: closing it asks first.
    changes_->markChangedUntilSaved();
    if (loadError)
        std::rethrow_exception(loadError);
}

} // namespace vitaro
