#include "PageBreaks.h"
#include "Sections.h"
#include "SheetLength.h"
#include "formats/LinesFile.h"
#include "sheet/Record.h"
#include "ExportBook.h"

namespace vitaro::sheetexport {
namespace {

constexpr int kRoleColumn = 6;       // G: the role cells and the summary lines start here
constexpr int kPeriodLastColumn = 5; // F

// The details without their empty lines, CR LF after each, and how many rows beyond one
// the text adds to its block.
struct Details {
    QString text;
    int m = 0;
};

Details details(const QString& column)
{
    Details d;
    int kept = 0;
    for (const QString& line : lines::split(column)) {
        if (line.isEmpty())
            continue;
        d.text += line + QStringLiteral("\r\n");
        ++kept;
    }
    d.m = kept > 0 ? kept - 1 : 0;
    return d;
}

class RecordWriter {
public:
    RecordWriter(Layout& layout, const Sheet& sheet, const QList<Record>& records)
        : layout_(layout), book_(layout.book()), sheet_(sheet), records_(records)
    {
    }

    // Record n of the list; one without a start date ends the records, as the end of the
    // list does.
    Record read(int n) const { return n <= records_.size() ? records_.at(n - 1) : Record{}; }
    static bool exists(const Record& record) { return !record.startDate.isEmpty(); }

    // The rows the blocks of all records take below base row b, without building them;
    // counting stops once they pass the end of a worksheet.
    qint64 rowsBelow(int b) const
    {
        qint64 last = b;
        for (int n = 1; last <= kWorkbookRows; ++n) {
            const Record record = read(n);
            if (!exists(record))
                break;
            last += 8 + details(record.details).m;
        }
        return last - b;
    }

    // The block of record n on base row r; returns the new running row.
    int write(int n, const Record& record, int r)
    {
        layout_.ruleUnder(r + 2);
        layout_.write(r + 2, kLeftColumn, QStringLiteral("No.") + QString::number(n));
        book_.set_CellPattern(kLeftColumn, r + 2, kRightColumn, r + 2);
        layout_.write(r + 3, kLeftColumn, record.startDate);
        layout_.write(r + 4, 3, QStringLiteral("～"));
        layout_.write(r + 5, kLeftColumn, record.endDate);
        layout_.write(r + 3, kRoleColumn, named(0, record.summary));
        layout_.write(r + 4, kRoleColumn, named(1, record.environment));
        layout_.write(r + 5, kRoleColumn, named(2, record.language));
        layout_.frame(kLeftColumn, r + 3, kPeriodLastColumn, r + 6);
        if (sheet_.roleGroupShown)
            writeRoles(record, r + 6);
        layout_.frame(kRoleColumn, r + 6, kRightColumn, r + 6);
        const Details d = details(record.details);
        layout_.write(r + 8, kLeftColumn, d.text);
        layout_.merge(kLeftColumn, r + 7, kRightColumn, r + 9 + d.m);
        return r + 8 + d.m;
    }

private:
    QString named(int fieldName, const QString& value) const
    {
        return sheet_.recordFieldName(fieldName) + kHeadingColon + value;
    }

    // The set roles side by side from G, each framed from G to its own last column. Long
    // labels run past the right column.
    void writeRoles(const Record& record, int row)
    {
        int offset = 0;
        for (int k = 1; k <= Record::kRoleCount; ++k) {
            if (!record.roles[std::size_t(k - 1)])
                continue;
            const QString& label = sheet_.roleLabels.at(std::size_t(k - 1));
            layout_.write(row, kRoleColumn + offset, label);
            offset += int(label.size()) / 3 + 3;
            layout_.frame(kRoleColumn, row, kRoleColumn - 1 + offset, row);
        }
    }

    Layout& layout_;
    ExportBook& book_;
    const Sheet& sheet_;
    const QList<Record>& records_;
};

} // namespace

int writeProjectSection(Layout& layout, const Sheet& sheet, const QList<Record>& records, int b,
                        PageBreakPlan& plan, int& count)
{
    layout.ruleUnder(b);
    layout.heading(b + 1, sheet.tabCaption(3));
    plan.afterHeading(b);
    layout.ruleUnder(b + 1);

    count = 0;
    RecordWriter writer(layout, sheet, records);
    const qint64 lastRow = b + writer.rowsBelow(b) + 1;
    refuseRowsPast(lastRow);
    layout.expectRows(lastRow);
    for (Record record = writer.read(1); RecordWriter::exists(record);
         record = writer.read(count + 1)) {
        b = writer.write(count + 1, record, b);
        plan.afterRecord(b);
        ++count;
    }
    return b;
}

} // namespace vitaro::sheetexport
