/*
 * Turns a workbook into a document by way of a temporary working folder. The output name is
 * settled first, and a name already taken ends the run before the folder is made. The import then
 * fills the folder with records, role labels and the staged sheet, and packs it into the output.
 * These steps run inside report.run(), so an error thrown by one skips the rest and gives status
 * 1.
 */
#include "HeadlessImport.h"

#include "ConsoleReport.h"
#include "HeadlessApp.h"
#include "HeadlessSheet.h"
#include "InterruptSignals.h"
#include "VitaroApp.h"
#include "formats/Clock.h"
#include "formats/Error.h"
#include "formats/VisibleText.h"
#include "service/FilePlaces.h"
#include "sheet/RecordTableWrite.h"
#include "sheet/SheetFile.h"
#include "sheetimport/WorkbookImport.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace vitaro {

int runHeadlessImport(int argc, char** argv, const QString& workbook, const QString& document)
{
    const InterruptSignals interruptSignals;
    const HeadlessApp app(argc, argv, HeadlessApp::Kind::Core);
    ConsoleReport report;
    // The extension is added before the check, so the name tested is the name written: "cv" is
    // tested as "cv.vtr".
    const QString out =
        QFileInfo(withDefaultExtension(document, QStringLiteral(".vtr"))).absoluteFilePath();
    // exists() follows links and is false for a dangling one, so links are tested separately.
    if (QFileInfo::exists(out) || QFileInfo(out).isSymLink()) {
        report.error(QStringLiteral("出力先のファイルが既にあります。置き換えずに終了します：") +
                     text::visibleName(QDir::toNativeSeparators(out)));
        return 2;
    }
    // The sheet's destructor removes the working folder at the end of this block, whether or not
    // the import succeeded.
    bool written = false;
    {
        // Signals are held back until the constructor has noted the folder for removal.
        auto deferred = std::make_optional<InterruptSignals::Deferred>();
        HeadlessSheet sheet(programFolder(), report);
        deferred.reset();
        written = report.run([&] {
            const sheetimport::ImportedSheet imported = sheetimport::importFile(
                QFileInfo(workbook).absoluteFilePath(), sheet.sheet(), clock::today());
            for (const sheetimport::Leftover& leftover : imported.leftovers)
                report.message(QStringLiteral("取り込めなかった値：") +
                               sheetimport::leftoverLine(leftover));
            QList<Record> records;
            for (const sheetimport::ImportedRecord& record : imported.records)
                records << record.record;
            recordfiles::writeRecords(sheet.folder(), records);
            sheetfile::writeRoleLabels(imported.sheet, sheet.folder());
            report.messages(sheetfile::stage(imported.sheet, sheet.folder()));
            // Checked again right before the write: a file that appeared meanwhile stays.
            if (QFileInfo::exists(out))
                throw Error(QStringLiteral("出力先のファイルが既にあります：") +
                            text::visibleName(QDir::toNativeSeparators(out)));
            // Packing comes last, since it takes what the steps above left in the folder.
            sheetfile::pack(sheet.folder(), out);
            report.message(QStringLiteral("取り込みました：") +
                           text::visibleName(QDir::toNativeSeparators(out)) +
                           QStringLiteral("（案件 %1 件）").arg(records.size()));
        });
    }
    return written ? 0 : 1;
}

} // namespace vitaro
