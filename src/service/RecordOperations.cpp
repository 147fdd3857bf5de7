#include "ProjectRecord.h"
#include "RecordFields.h"
#include "RecordFiles.h"
#include "RecordFilesBackup.h"
#include "TForm2.h"
#include "formats/Error.h"
#include "formats/RecordTable.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace vitaro {
namespace {

using Date = RecordEditor::Date;
using Text = RecordEditor::Text;

const QString kTableName = recordfiles::tableName();

QString tablePath(const TForm2& f)
{
    return recordfiles::tablePath(f.AppDir);
}

QString wholeRow(int i)
{
    return QStringLiteral("A%1:N%1").arg(i);
}

// The record table is the active sheet of the running record spreadsheet. It is not after a
// restart (New, an export, a move) until it is opened again.
bool recordTableOpen(const TForm2& f)
{
    if (!f.setExcel3 || !f.setWorkSheet3)
        return false;
    try {
        return f.setExcel3->worksheets(1) == f.setWorkSheet3;
    } catch (const xl::Error&) {
        return false; // no workbook open
    }
}

void openRecordTable(TForm2& f, const QString& csvname)
{
    f.setWorkSheet3.reset();
    f.setWorkbook3->workbooks().open(f.AppDir + csvname + QStringLiteral(".csv"));
    f.setWorkSheet3 = f.setWorkbook3->worksheets(1);
}

// The record table file always holds the last saved state, and nothing unsaved is ever left
// in the record spreadsheet, so opening the table again loses nothing. An insert uses a table
// that is already open as it is: the same rows, without one more copy open for every insert.
void ensureRecordTable(TForm2& f, const QString& csvname)
{
    if (!recordTableOpen(f))
        openRecordTable(f, csvname);
}

// After a failed change the open table goes back to what the record table file holds.
void reloadRecordTable(TForm2& f, const QString& csvname)
{
    try {
        openRecordTable(f, csvname);
    } catch (const std::exception&) {
        f.setWorkSheet3.reset(); // the next command tries again
    }
}

// Row i of the active sheet of the record spreadsheet from the editor's fields, A to N.
void writeRecordRow(TForm2& f, int i)
{
    const RecordEditor& e = f.form1();
    ProjectRecord record;
    record.startDate = records::dateText(e.date(Date::DateTimePicker2));
    record.endDate = records::dateText(e.date(Date::DateTimePicker3));
    record.summary = e.text(Text::Edit5);
    record.environment = e.text(Text::Edit6);
    record.language = e.text(Text::Edit7);
    for (int box = 1; box <= ProjectRecord::kRoleCount; ++box)
        record.roles[std::size_t(box - 1)] = e.checked(box);
    record.details = e.text(Text::Memo3);
    const records::Row values = record.toRow();
    for (int col = 0; col < values.size(); ++col)
        f.text_excel_putout(f.setExcel3, i, col, values[col]);
}

QDate readDate(const QString& text)
{
    const auto date = records::readDateText(text);
    if (!date)
        throw Error(u'\'' + text + QStringLiteral("\' は正しい日付ではありません。"));
    return *date;
}

// Shows row i of the current sheet, each control set in turn: a date that cannot be read
// leaves the controls after it as they were.
void showRecordRow(TForm2& f, int i)
{
    RecordEditor& e = f.form1();
    const ProjectRecord record = readRecord(f, f.setWorkSheet3, i);
    e.setDate(Date::DateTimePicker2, readDate(record.startDate));
    e.setDate(Date::DateTimePicker3, readDate(record.endDate));
    e.setText(Text::Edit5, record.summary);
    e.setText(Text::Edit6, record.environment);
    e.setText(Text::Edit7, record.language);
    for (int box = 1; box <= ProjectRecord::kRoleCount; ++box)
        e.setChecked(box, record.roles[std::size_t(box - 1)]);
    e.setText(Text::Memo3, record.details);
}

} // namespace

bool TForm2::csv_set3(const QString& csvname, int i, bool sw)
{
    if (sw || !recordTableOpen(*this)) {
        try {
            openRecordTable(*this, csvname);
        } catch (const std::exception&) {
            // the load goes on; reading the cells then fails and is caught below
        }
    }
    try {
        const auto count = recordfiles::countIfValid(AppDir);
        if (!count)
            return true;
        if (i < 1 || *count < i)
            return false;
        showRecordRow(*this, i);
    } catch (const std::exception&) {
        // A record that cannot be read keeps the fields set so far; no other spreadsheet
        // instance is touched.
    }
    return true;
}

bool TForm2::save_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname); // the file saved is always the record table file
    // Only an existing record can be overwritten: a row above the count would leave a gap.
    const int count = recordfiles::countOrZero(AppDir);
    if (i < 1 || i > count)
        throw Error(QStringLiteral("上書きする経歴がありません。"));

    const QString details = form1_.text(Text::Memo3);
    if (const QString tidy = tidyDetails(details); tidy != details)
        form1_.setText(Text::Memo3, tidy);
    try {
        ensureRecordTable(*this, kTableName);
        writeRecordRow(*this, i);
        setWorkSheet3->saveAs(tablePath(*this), xl::xlCSV);
    } catch (const std::exception&) {
        // A change that did not reach the table file must not wait in the spreadsheet for a later
        // save: the user is told it failed.
        reloadRecordTable(*this, kTableName);
        throw;
    }
    return false;
}

bool TForm2::setinsert_csv(const QString& csvname, int i)
{
    const recordfiles::Counter before = recordfiles::counterOrZero(AppDir);
    const int count = before.count;
    // A counter at the integer maximum cannot count one more record.
    if (count == std::numeric_limits<int>::max())
        throw Error(QStringLiteral("経歴をこれ以上追加できません。"));
    // Records fill rows 1 to count without a gap, so a new one goes in at 1 to count + 1.
    i = std::clamp(i, 1, std::max(count, 0) + 1);
    allOrNothing(
        AppDir,
        [&] {
            ensureRecordTable(*this, csvname);
            setWorkSheet3->range(wholeRow(i)).entireRow().insert();
            writeRecordRow(*this, i);
            setWorkSheet3->saveAs(tablePath(*this), xl::xlCSV);
            // The counter is written last: a failure before it leaves the counter as it was.
            recordfiles::writeCount(AppDir, before.lines, count + 1);
        },
        [&] { reloadRecordTable(*this, csvname); });
    return false;
}

bool TForm2::setDelete_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname); // the file saved is always the record table file
    const recordfiles::Counter before = recordfiles::counterOrZero(AppDir);
    const int count = before.count;
    // Only an existing record can be deleted, so the counter never goes below 0.
    if (i < 1 || i > count)
        throw Error(QStringLiteral("削除する経歴がありません。"));
    allOrNothing(
        AppDir,
        [&] {
            ensureRecordTable(*this, kTableName);
            setWorkSheet3->range(wholeRow(i)).entireRow().remove();
            setWorkSheet3->saveAs(tablePath(*this), xl::xlCSV);
            recordfiles::writeCount(AppDir, before.lines, count - 1);
        },
        [&] { reloadRecordTable(*this, kTableName); });
    clearRecordFields(form1_);
    return false;
}

} // namespace vitaro
