#include "FileToWrite.h"
#include "RecordNumbers.h"
#include "SheetChanges.h"
#include "TForm1.h"
#include "WindowSnapshot.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/FileErrors.h"
#include "formats/VisibleText.h"
#include "service/Dialogs.h"
#include "service/FilePlaces.h"
#include "service/RecentFiles.h"
#include "sheet/RecordFiles.h"
#include "service/TForm2.h"
#include "sheet/SheetFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include <exception>

namespace vitaro {

namespace {

const QString kChangedOnDisk = QStringLiteral("ファイルがほかで変更されています。上書きしますか？");

FileDialogRequest documentDialog(const QString& initialPath = {})
{
    return {QStringLiteral("VitaroFile|*.vtr"), QStringLiteral(".vtr"), initialPath};
}

} // namespace

// Save: the sheet's files into the save folder, each failure reported on the way, then the
// folder packed into the chosen document, which is replaced only once the new one is whole.
void TForm1::Button2Click()
{
    saveAs();
}

bool TForm1::saveAs()
{
    const auto fileName = chooseFileToWrite(
        dialogs_,
        documentDialog(LastSaveName.isEmpty() ? recentFiles().lastFolder() : LastSaveName),
        [](const QString& name) { return name; },
        [this](const QString& name) { refuseSavingIntoWorkingFolder(name, AppDir); });
    if (!fileName)
        return false;
    LastSaveName = *fileName;
    recentFiles().noteChosenFile(*fileName);
    return saveDocumentTo(*fileName);
}

void TForm1::SaveInPlaceClick()
{
    saveInPlace();
}

bool TForm1::saveInPlace()
{
    if (DocumentFile.isEmpty())
        return saveAs();
    // Another window or program saved over the document: はい writes, いいえ stops. A document
    // that is gone loses nothing by being written again.
    const std::optional<FileStamp> onDisk = fileStampOf(DocumentFile);
    if (onDisk && onDisk != documentStamp_ && !dialogs_.askYesNo(kChangedOnDisk))
        return false;
    return saveDocumentTo(DocumentFile);
}

// A part that could not be written leaves the document without it: the sheet stays changed.
bool TForm1::saveDocumentTo(const QString& fileName)
{
    const QStringList failed = sheetfile::stage(readSnapshot(*this), AppDir);
    showMessages(dialogs_, failed);
    try {
        sheetfile::pack(AppDir, fileName);
    } catch (const Error& e) {
        dialogs_.showMessage(e.message());
        return false;
    }
    DocumentFile = fileName;
    documentStamp_ = fileStampOf(fileName);
    recentFiles().add(fileName);
    showDocumentName();
    if (!failed.isEmpty())
        return false;
    changes_->markUnchanged();
    tell(QStringLiteral("保存しました：") + text::visibleName(QDir::toNativeSeparators(fileName)));
    return true;
}

void TForm1::Button5Click()
{
    if (!maySetSheetAside())
        return;
    if (const auto fileName = dialogs_.openFileName(documentDialog(recentFiles().lastFolder()))) {
        recentFiles().noteChosenFile(*fileName);
        OpenDocumentFile(*fileName);
    }
}

void TForm1::OpenNamedFile(const QString& FileName)
{
    if (!QFileInfo(FileName).isFile()) {
        dialogs_.showMessage(QStringLiteral("ファイルが見つかりません：") +
                             text::visibleName(FileName));
        return;
    }
    if (maySetSheetAside())
        OpenDocumentFile(FileName);
}

void TForm1::OpenDocumentFile(const QString& FileName)
{
    loadDocument(FileName, FileName, false);
}

// Open: a new sheet, then the document's files in the working folder, read part by part. A
// document that cannot be unpacked ends the command with its reason; the new sheet stays.
void TForm1::loadDocument(const QString& source, const QString& documentFile, bool recovered)
{
    refuseOpeningFromWorkingFolder(source, AppDir);
    Button8Click();
    // Taken before the read: a write by someone else during it counts as a change.
    const std::optional<FileStamp> stamp = fileStampOf(documentFile);
    const sheetfile::Opened opened = sheetfile::open(source, AppDir, readSnapshot(*this));
    DocumentFile = documentFile;
    documentStamp_ = stamp;
    showDocumentName();
    if (!recovered)
        recentFiles().add(documentFile);
    showSheet(*this, opened.sheet);
    showMessages(dialogs_, opened.messages);
    const std::exception_ptr loadError = showRecordsFromStart(opened.recordCount);
    // From here the sheet is the one read, whether or not its first record loaded.
    if (recovered)
        changes_->markChangedUntilSaved();
    else
        changes_->markUnchanged();
    if (loadError)
        std::rethrow_exception(loadError);
}

std::exception_ptr TForm1::showRecordsFromStart(int recordCount)
{
    // New has emptied both lists.
    offerRecordNumbers(ComboBox2, recordCount);
    offerRecordNumbers(ComboBox3, recordCount);

    // Record 1 is the current record; a sheet without records has none, and the
    // record-number box stays empty.
    count_i = recordCount > 0 ? 1 : 0;
    // The last steps run even when loading the first record fails; its error is reported after.
    std::exception_ptr loadError;
    try {
        if (Form2)
            Form2->csv_set3(recordfiles::tableName(), 1, true);
    } catch (...) {
        loadError = std::current_exception();
    }
    setNumberText(ComboBox2, count_i > 0 ? QStringLiteral("1") : QString());
    PageControl1->show();
    return loadError;
}

} // namespace vitaro
