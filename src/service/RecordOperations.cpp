#include "RecordFields.h"
#include "RecordFilesBackup.h"
#include "TForm2.h"
#include "formats/CounterFile.h"
#include "formats/Error.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace vitaro {
namespace {

using Date = RecordEditor::Date;
using Text = RecordEditor::Text;

const QString kTableName = QStringLiteral("set");

QString tablePath(const TForm2& f)
{
    return f.AppDir + QStringLiteral("set.csv");
}

QString counterPath(const TForm2& f)
{
    return f.AppDir + QStringLiteral("count.ini");
}

// The counter's lines for an update; a file that cannot be loaded counts as the line "0".
QStringList counterLinesOrZero(const TForm2& f)
{
    if (auto lines = lines::readLinesFile(counterPath(f)))
        return *lines;
    return {QStringLiteral("0")};
}

void writeCounter(const TForm2& f, const QStringList& lines, int value)
{
    if (const io::Result r =
            lines::writeLinesFile(counterPath(f), counter::withCount(lines, value));
        !r)
        throw Error(r.reason);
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

// set.csv always holds the last saved state, and nothing unsaved is ever left in the
// record spreadsheet, so opening the table again loses nothing. An insert uses a table that
// is already open as it is: the same rows, without one more copy open for every insert.
void ensureRecordTable(TForm2& f, const QString& csvname)
{
    if (!recordTableOpen(f))
        openRecordTable(f, csvname);
}

// After a failed change the open table goes back to what set.csv holds.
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
    QStringList values{records::dateText(e.date(Date::DateTimePicker2)),
                       records::dateText(e.date(Date::DateTimePicker3)), e.text(Text::Edit5),
                       e.text(Text::Edit6), e.text(Text::Edit7)};
    for (int box = 1; box <= 8; ++box)
        values << records::roleFlag(e.checked(box));
    values << e.text(Text::Memo3);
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

// Shows row i of the current sheet, each control set as soon as its cell is read.
void showRecordRow(TForm2& f, int i)
{
    RecordEditor& e = f.form1();
    const auto cell = [&](int col) { return f.text_excel_putin(f.setWorkSheet3, i, col); };
    e.setDate(Date::DateTimePicker2, readDate(cell(1)));
    e.setDate(Date::DateTimePicker3, readDate(cell(2)));
    e.setText(Text::Edit5, cell(3));
    e.setText(Text::Edit6, cell(4));
    e.setText(Text::Edit7, cell(5));
    for (int box = 1; box <= 8; ++box)
        e.setChecked(box, records::readRoleFlag(cell(5 + box)));
    e.setText(Text::Memo3, cell(14));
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
        const auto lines = lines::readLinesFile(counterPath(*this));
        if (!lines)
            return true;
        const int count = counter::readCount(*lines);
        if (i < 1 || count < i)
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
    Q_UNUSED(csvname); // the file saved is always set.csv
    // Only an existing record can be overwritten: a row above the count would leave a gap.
    const int count = counter::readCount(counterLinesOrZero(*this));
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
        // A change that did not reach set.csv must not wait in the spreadsheet for a later
        // save: the user is told it failed.
        reloadRecordTable(*this, kTableName);
        throw;
    }
    return false;
}

bool TForm2::setinsert_csv(const QString& csvname, int i)
{
    const QStringList lines = counterLinesOrZero(*this);
    const int count = counter::readCount(lines);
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
            writeCounter(*this, lines, count + 1);
        },
        [&] { reloadRecordTable(*this, csvname); });
    return false;
}

bool TForm2::setDelete_csv(const QString& csvname, int i)
{
    Q_UNUSED(csvname); // the file saved is always set.csv
    const QStringList lines = counterLinesOrZero(*this);
    const int count = counter::readCount(lines);
    // Only an existing record can be deleted, so the counter never goes below 0.
    if (i < 1 || i > count)
        throw Error(QStringLiteral("削除する経歴がありません。"));
    allOrNothing(
        AppDir,
        [&] {
            ensureRecordTable(*this, kTableName);
            setWorkSheet3->range(wholeRow(i)).entireRow().remove();
            setWorkSheet3->saveAs(tablePath(*this), xl::xlCSV);
            writeCounter(*this, lines, count - 1);
        },
        [&] { reloadRecordTable(*this, kTableName); });
    clearRecordFields(form1_);
    return false;
}

} // namespace vitaro
