#include "DocumentSheet.h"
#include "TForm1.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "service/Dialogs.h"
#include "service/TForm2.h"

#include <QComboBox>
#include <QTabWidget>

#include <exception>

namespace vitaro {

namespace {

FileDialogSpec documentDialog(const QString& initialPath = {})
{
    return {QStringLiteral("VitaroFile|*.vtr"), QStringLiteral(".vtr"), initialPath};
}

// Record numbers 1 to count, offered in both number boxes.
void offerRecords(TForm1& f, int count)
{
    f.ComboBox2->clear();
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    f.ComboBox2->addItems(numbers);
    f.ComboBox3->addItems(numbers);
}

} // namespace

// Save: the sheet's files into the save folder, each failure reported on the way, then the
// folder packed into the chosen document, which is replaced only once the new one is whole.
void TForm1::Button2Click()
{
    const auto fileName = dialogs_.saveFileName(documentDialog(LastSaveName));
    if (!fileName)
        return;
    LastSaveName = *fileName;

    for (const QString& message : sheetdoc::stageDocument(collectSheet(*this), AppDir))
        dialogs_.showMessage(message);
    try {
        document::packTo(sheetdoc::saveFolder(AppDir), *fileName);
    } catch (const Error&) {
        dialogs_.showMessage(QStringLiteral("保存処理に失敗しました"));
    }
}

void TForm1::Button5Click()
{
    if (const auto fileName = dialogs_.openFileName(documentDialog()))
        OpenDocumentFile(*fileName);
}

// Open: a new sheet, then the document's files in the working folder, read part by part. A
// document that cannot be unpacked ends the command with its reason; the new sheet stays.
void TForm1::OpenDocumentFile(const QString& FileName)
{
    Button8Click();
    sheetdoc::removeReadEntries(AppDir);
    document::unpack(FileName, AppDir);

    const sheetdoc::OpenedSheet sheet = sheetdoc::readDocument(AppDir);
    applySheet(*this, sheet);
    for (const QString& path : sheet.unreadable)
        dialogs_.showMessage(QStringLiteral("ファイルを開けませんでした：") + path);
    if (sheet.recordCount)
        offerRecords(*this, *sheet.recordCount);

    count_i = 1;
    // The last steps run even when loading the first record fails; its error is reported after.
    std::exception_ptr loadError;
    try {
        if (Form2) {
            // Record 1 is loaded here (csv_set3) once the record operations are in.
        }
    } catch (...) {
        loadError = std::current_exception();
    }
    ComboBox2->setEditText(QStringLiteral("1"));
    PageControl1->show();
    if (loadError)
        std::rethrow_exception(loadError);
}

} // namespace vitaro
