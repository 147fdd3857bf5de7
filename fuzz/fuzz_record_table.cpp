// A record table file (code page 932 or with a byte-order mark) as the record spreadsheet
// opens and saves it. Saving what was opened and opening it again gives the same cells, and
// the cells are the fields the table reader finds.

#include "FuzzSupport.h"
#include "automation/Engine.h"
#include "formats/RecordTable.h"

using namespace vitaro;

namespace {

using Cells = QList<QStringList>;

// The used rectangle of the active sheet, each cell's text.
Cells cellsOf(const xl::AppRef& app)
{
    const xl::SheetRef sheet = app->worksheets(1);
    Cells cells;
    for (int r = 1; r <= sheet->usedRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= sheet->usedColumns(); ++c) {
            const xl::Cell* cell = sheet->cell(r, c);
            row << (cell ? cell->value : QString());
        }
        cells << row;
    }
    return cells;
}

// The table's rows padded to one width, as a sheet holds them.
Cells padded(const records::Table& table)
{
    qsizetype width = 0;
    for (const records::Row& row : table)
        width = std::max(width, row.size());
    Cells cells;
    for (records::Row row : table) {
        while (row.size() < width)
            row << QString();
        cells << row;
    }
    return cells;
}

QString shown(const Cells& cells)
{
    QStringList rows;
    for (const QStringList& row : cells)
        rows << row.join(u'|');
    return rows.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString run = fuzz::freshFolder(QStringLiteral("table"));
    const QString first = run + QStringLiteral("/set.csv");
    const QString second = run + QStringLiteral("/saved.csv");
    const QString third = run + QStringLiteral("/saved-again.csv");
    fuzz::writeBytes(first, bytes);

    const records::Table table = records::decodeTable(bytes);
    const xl::AppRef app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    try {
        app->workbooks().open(first);
    } catch (const xl::Error&) {
        // Only a table wider or longer than a sheet is refused.
        fuzz::check(table.size() > 1048576 || padded(table).value(0).size() > 16384,
                    "a table that fits was refused");
        return 0;
    }
    const Cells opened = cellsOf(app);
    fuzz::check(opened == padded(table), "the sheet does not hold the table's fields",
                shown(opened) + QStringLiteral("\n--\n") + shown(padded(table)));

    app->worksheets(1)->saveAs(second, xl::xlCSV);
    const xl::AppRef again = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    again->workbooks().open(second);
    const Cells reopened = cellsOf(again);
    fuzz::check(reopened == opened, "saving and opening changed the cells",
                shown(reopened) + QStringLiteral("\n--\n") + shown(opened));

    // A table the program wrote is written the same way again.
    again->worksheets(1)->saveAs(third, xl::xlCSV);
    fuzz::check(fuzz::readBytes(third) == fuzz::readBytes(second), "a second save differs");
    app->quit();
    again->quit();
    return 0;
}
