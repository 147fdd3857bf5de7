#pragma once

#include "Record.h"
#include "automation/Engine.h"

#include <QString>

#include <functional>
#include <optional>

namespace vitaro {

// The project records of a sheet: the record table and the record counter in the working
// folder (see RecordFiles.h), which stay on disk as every document carries them, and the
// record operations on them. The table is also held open in the record spreadsheet, an engine
// application the records are read from and changed in before the table file is written; the
// store opens the table there again itself whenever the file may hold something else.
//
// A change either reaches both files or leaves both as they were, and stores every character
// of the record as given. Nothing here shows a message: refusals and failures throw
// vitaro::Error.
class RecordStore {
public:
    explicit RecordStore(QString appDir = {});
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The working folder, ending with "/".
    const QString& folder() const { return appDir_; }
    void setFolder(const QString& appDir);

    // Starts the record spreadsheet (hidden, without alerts), a new instance each time. When it
    // cannot be started, the reference to it is unset and Error says 「Excelを起動できません」.
    void start();
    // Tells the record spreadsheet to quit; a failed start leaves nothing to tell.
    void stop();
    // The next read opens the table file again. The store also does so by itself when the
    // file changed since it was opened (an undo, a document opened over it).
    void invalidate();

    // The record spreadsheet and the sheet the table is open in (unset until a record
    // command opens it): for tests and the record-number checks.
    const xl::AppRef& application() const { return setExcel3; }
    const xl::AppRef& workbooks() const { return setWorkbook3; }
    const xl::SheetRef& tableSheet() const { return setWorkSheet3; }

    // Record i (from 1) of the table as the record spreadsheet holds it; the table is opened
    // first when reopen is set or it is not open. Throws Error when the table cannot be read.
    Record read(int i, bool reopen = false);

    // Record i becomes record. Throws 「上書きする経歴がありません。」 for a number outside 1 to
    // the count.
    void overwrite(int i, const Record& record);
    // record goes in at position i, clamped to 1 .. count + 1.
    void insert(int i, const Record& record);
    // Record i goes. Throws 「削除する経歴がありません。」 for a number outside 1 to the count.
    void remove(int i);

    // Every record of the table file, in order; one row at a time, so a reader that keeps less
    // holds less. Throws Error when the table cannot be read.
    void forEachRecord(const std::function<void(Record&&)>& visit) const;
    // Every record of the table file, in order, for an output. Throws Error when the table is
    // missing or cannot be read.
    QList<Record> all() const;

private:
    bool tableOpen() const;
    void openTable();
    void ensureTable();
    void reloadTable();
    void writeRow(int i, const Record& record);
    void saveTable();
    // What can be seen of the table file from outside: its size and when it was last written.
    QString fileStamp() const;

    QString appDir_;
    xl::AppRef setExcel3;
    xl::AppRef setWorkbook3; // the same application, as its Application property gives it
    xl::SheetRef setWorkSheet3;
    QString openedStamp_; // the table file as it was when the open table last matched it
};

} // namespace vitaro
