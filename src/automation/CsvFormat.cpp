#include "automation/CsvFormat.h"

#include "formats/FileIo.h"

#include <QDir>

#include <algorithm>

namespace xl::detail {

using vitaro::records::Row;
using vitaro::records::Table;

Table readCsvFile(const QString& path)
{
    const auto bytes = vitaro::io::readFile(path);
    if (!bytes)
        throw Error(bytes.reason);
    Table table = vitaro::records::decodeTable(*bytes);
    qsizetype widest = 0;
    for (const Row& row : table)
        widest = std::max(widest, row.size());
    if (table.size() > kMaxRows || widest > kMaxColumns)
        throw Error(QStringLiteral("ファイルがワークシートに収まりません: %1 (%2 行, %3 列)")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(table.size())
                        .arg(widest));
    return table;
}

void fillSheet(SheetModel& sheet, const Table& table)
{
    for (qsizetype r = 0; r < table.size(); ++r) {
        const Row& row = table[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            const int rr = int(r + 1), cc = int(c + 1);
            sheet.setText(Area{rr, cc, rr, cc}, row[c]);
        }
    }
}

Table sheetTable(const SheetModel& sheet)
{
    const int rows = sheet.usedRows();
    const int cols = sheet.usedColumns();
    Table table;
    table.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        Row row;
        row.reserve(cols);
        for (int c = 1; c <= cols; ++c) {
            const StoredCell* cell = sheet.find(r, c);
            row.append(cell ? cell->value : QString());
        }
        table.append(std::move(row));
    }
    return table;
}

void writeCsvFile(const SheetModel& sheet, const QString& path)
{
    const auto result =
        vitaro::io::writeFileAtomic(path, vitaro::records::encodeTable(sheetTable(sheet)));
    if (!result)
        throw Error(result.reason);
}

} // namespace xl::detail
