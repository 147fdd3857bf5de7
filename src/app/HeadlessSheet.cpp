#include "HeadlessSheet.h"

#include "formats/Clock.h"
#include "formats/FileIo.h"
#include "formats/Leftovers.h"
#include "service/FilePlaces.h"
#include "service/FolderRemoval.h"
#include "service/WorkingFolder.h"
#include "sheet/SheetFile.h"

#include <QDir>
#include <QFileInfo>

namespace vitaro {

HeadlessSheet::HeadlessSheet(const QString& programDir, ConsoleReport& report)
    : report_(report), workingFolder_(WorkingFolder::acquire(programDir)),
      records_(workingFolder_->path())
{
    const QString dir = records_.folder();
    io::noteWorkingFolder(dir, QDir::cleanPath(dir) + QStringLiteral(".lock"));
    // A folder left by an earlier run is reused as it is; New reports what cannot be written.
    QDir().mkpath(dir);
    sheet_ = sheetfile::initialSheet();
    newSheet();
}

HeadlessSheet::~HeadlessSheet()
{
    removeFolderTree(records_.folder());
    workingFolder_->release();
    io::noteWorkingFolder({}, {});
}

void HeadlessSheet::newSheet()
{
    // The working folder goes when the run ends: its files need not reach the disk.
    const io::ScratchFiles scratch;
    sheet_ = sheetfile::newSheet(clock::today(), sheet_);
    report_.messages(sheetfile::resetWorkingFiles(records_.folder()));
    fresh_ = true;
}

bool HeadlessSheet::open(const QString& document)
{
    document_ = QFileInfo(document).absoluteFilePath();
    return report_.run([this] {
        refuseOpeningFromWorkingFolder(document_, records_.folder());
        if (!fresh_)
            newSheet();
        fresh_ = false;
        const io::ScratchFiles scratch;
        const sheetfile::Opened opened = sheetfile::open(document_, records_.folder(), sheet_);
        sheet_ = opened.sheet;
        report_.messages(opened.messages);
    });
}

} // namespace vitaro
