#include "RecordStore.h"

#include "RecordFiles.h"
#include "RecordFilesBackup.h"
#include "formats/Error.h"
#include "formats/FileIo.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace vitaro {
namespace {

QString wholeRow(int i)
{
    return QStringLiteral("A%1:N%1").arg(i);
}

QString cellName(int col0, int row)
{
    return xl::columnName(col0 + 1) + QString::number(row);
}

} // namespace

RecordStore::RecordStore(QString appDir) : appDir_(std::move(appDir)) {}

// The spreadsheet references go with the store; an instance nobody holds any more can end.
RecordStore::~RecordStore() = default;

void RecordStore::setFolder(const QString& appDir)
{
    appDir_ = appDir;
    invalidate();
}

void RecordStore::start()
{
    try {
        setExcel3 = xl::CreateOleObject(QStringLiteral("Excel.Application"));
        setExcel3->setVisible(false);
        setExcel3->setDisplayAlerts(false);
        setWorkbook3 = setExcel3->application();
    } catch (const xl::Error&) {
        setExcel3.reset();
        throw Error(QStringLiteral("Excelを起動できません"));
    }
}

void RecordStore::stop()
{
    if (setExcel3)
        setExcel3->quit();
}

void RecordStore::invalidate()
{
    setWorkSheet3.reset();
}

QString RecordStore::fileStamp() const
{
    // Every write of the table replaces the file (a new inode), so the inode and the times
    // tell a write apart even when the size stays.
    struct stat st {};
    if (::stat(QFile::encodeName(recordfiles::tablePath(appDir_)).constData(), &st) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3.%4 %5.%6")
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qlonglong(st.st_ctim.tv_sec))
        .arg(qlonglong(st.st_ctim.tv_nsec));
}

// The table is the active sheet of the running record spreadsheet and still what its file
// holds. It is not after a restart until it is opened again.
bool RecordStore::tableOpen() const
{
    if (!setExcel3 || !setWorkSheet3 || fileStamp() != openedStamp_)
        return false;
    try {
        return setExcel3->worksheets(1) == setWorkSheet3;
    } catch (const xl::Error&) {
        return false; // no workbook open
    }
}

void RecordStore::openTable()
{
    setWorkSheet3.reset();
    setWorkbook3->workbooks().open(recordfiles::tablePath(appDir_));
    setWorkSheet3 = setWorkbook3->worksheets(1);
    openedStamp_ = fileStamp();
}

void RecordStore::saveTable()
{
    setWorkSheet3->saveAs(recordfiles::tablePath(appDir_), xl::xlCSV);
    openedStamp_ = fileStamp();
}

// The table file always holds the last saved state, and nothing unsaved is ever left in the
// record spreadsheet, so opening the table again loses nothing. An insert uses a table that is
// already open as it is: the same rows, without one more copy open for every insert.
void RecordStore::ensureTable()
{
    if (!tableOpen())
        openTable();
}

// After a failed change the open table goes back to what the table file holds.
void RecordStore::reloadTable()
{
    try {
        openTable();
    } catch (const std::exception&) {
        setWorkSheet3.reset(); // the next command tries again
    }
}

Record RecordStore::read(int i, bool reopen)
{
    if (reopen || !tableOpen())
        openTable();
    records::Row row;
    for (int column = 0; column < records::kFieldCount; ++column)
        row << setWorkSheet3->range(cellName(column, i)).value();
    return Record::fromRow(row);
}

// Row i of the open table from record, A to N, every character as the user typed it. The
// table is a CSV file that quotes what needs quoting, and the engine writes text cells as
// text: a value beginning with "=" never becomes a formula.
void RecordStore::writeRow(int i, const Record& record)
{
    const records::Row values = record.toRow();
    for (int col = 0; col < values.size(); ++col)
        setExcel3->range(cellName(col, i)).setValue(values[col]);
}

void RecordStore::overwrite(int i, const Record& record)
{
    // Only an existing record can be overwritten: a row above the count would leave a gap.
    const int count = recordfiles::countOrZero(appDir_);
    if (i < 1 || i > count)
        throw Error(QStringLiteral("上書きする経歴がありません。"));
    try {
        ensureTable();
        writeRow(i, record);
        saveTable();
    } catch (const std::exception&) {
        // A change that did not reach the table file must not wait in the spreadsheet for a
        // later save: the user is told it failed.
        reloadTable();
        throw;
    }
}

void RecordStore::insert(int i, const Record& record)
{
    const recordfiles::Counter before = recordfiles::counterOrZero(appDir_);
    const int count = before.count;
    // A counter at the integer maximum cannot count one more record.
    if (count == std::numeric_limits<int>::max())
        throw Error(QStringLiteral("経歴をこれ以上追加できません。"));
    // Records fill rows 1 to count without a gap, so a new one goes in at 1 to count + 1.
    i = std::clamp(i, 1, std::max(count, 0) + 1);
    allOrNothing(
        appDir_,
        [&] {
            ensureTable();
            setWorkSheet3->range(wholeRow(i)).entireRow().insert();
            writeRow(i, record);
            saveTable();
            // The counter is written last: a failure before it leaves the counter as it was.
            recordfiles::writeCount(appDir_, before.lines, count + 1);
        },
        [&] { reloadTable(); });
}

void RecordStore::remove(int i)
{
    const recordfiles::Counter before = recordfiles::counterOrZero(appDir_);
    const int count = before.count;
    // Only an existing record can be deleted, so the counter never goes below 0.
    if (i < 1 || i > count)
        throw Error(QStringLiteral("削除する経歴がありません。"));
    allOrNothing(
        appDir_,
        [&] {
            ensureTable();
            setWorkSheet3->range(wholeRow(i)).entireRow().remove();
            saveTable();
            recordfiles::writeCount(appDir_, before.lines, count - 1);
        },
        [&] { reloadTable(); });
}

void RecordStore::forEachRecord(const std::function<void(Record&&)>& visit) const
{
    recordfiles::forEachTableRow(appDir_,
                                 [&visit](const records::Row& row) { visit(Record::fromRow(row)); });
}

QList<Record> RecordStore::all() const
{
    // An output needs the table: a missing one is told as the file reader tells it.
    const QString path = recordfiles::tablePath(appDir_);
    if (!QFileInfo::exists(path))
        throw Error(io::readFile(path).reason);
    QList<Record> out;
    forEachRecord([&out](Record&& record) { out << std::move(record); });
    return out;
}

} // namespace vitaro
