#pragma once

#include "ConsoleReport.h"
#include "sheet/RecordStore.h"
#include "sheet/Sheet.h"

#include <QString>

#include <memory>

namespace vitaro {

class WorkingFolder;

// A sheet opened from a document into a working folder of its own, without a window: what
// --export, --pdf and --skills work on. The folder is made and New's files written into it
// as the window's first show does; it is removed with everything in it when the run ends, and
// a signal meanwhile removes it too (io::noteWorkingFolder). What is written into it is not
// flushed to disk (io::ScratchFiles): nothing reads it after the run.
class HeadlessSheet {
public:
    HeadlessSheet(const QString& programDir, ConsoleReport& report);
    ~HeadlessSheet();
    HeadlessSheet(const HeadlessSheet&) = delete;
    HeadlessSheet& operator=(const HeadlessSheet&) = delete;

    // Opens document (named relative to where the program was started) as the open command
    // does, telling what it tells; false, with the reason told, when it cannot be opened.
    bool open(const QString& document);

    const Sheet& sheet() const { return sheet_; }
    const RecordStore& records() const { return records_; }
    // The working folder, ending with "/".
    const QString& folder() const { return records_.folder(); }
    // The document opened, as an absolute path.
    const QString& document() const { return document_; }

private:
    void newSheet();

    ConsoleReport& report_;
    std::unique_ptr<WorkingFolder> workingFolder_;
    RecordStore records_;
    Sheet sheet_;
    QString document_;
    bool fresh_ = false; // the folder holds New's files, as made
};

} // namespace vitaro
