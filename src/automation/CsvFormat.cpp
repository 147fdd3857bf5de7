#include "automation/CsvFormat.h"

#include "formats/FileIo.h"
#include "formats/TextCodec.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace xl::detail {

using vitaro::records::Row;
using vitaro::records::Table;

namespace {

// What reading text keeps, worked out beforehand so that the sheet grows once: its rows and
// the characters of its fields, by the quotes as a well-formed file has them (a file that
// is not only costs the sheet one more step of growth).
struct Extent {
    qsizetype rows = 1;
    qsizetype characters = 0;
};

Extent estimate(QStringView text)
{
    Extent e;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted; // a doubled quote turns it back
        } else if (quoted || c != u',') {
            const bool crlf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            const bool lineEnd = c == u'\n' || (c == u'\r' && !crlf);
            if (!quoted && lineEnd)
                ++e.rows;
            else if (quoted || (c != u'\r' && c != u'\n'))
                ++e.characters;
        }
    }
    return e;
}

} // namespace

void readCsvFile(const QString& path, SheetModel& sheet)
{
    QString text;
    {
        const auto bytes = vitaro::io::readFile(path);
        if (!bytes)
            throw Error(bytes.reason);
        text = vitaro::text::decode(*bytes).text;
    }
    const Extent extent = estimate(text);
    sheet.reserveText(extent.characters);
    sheet.reserveRows(int(std::min<qsizetype>(extent.rows, kMaxRows)));
    // The file is read to its end even when it does not fit, so the message can say how big
    // it is; nothing beyond the sheet's last row or column is kept.
    qsizetype rows = 0, widest = 0;
    vitaro::records::forEachField(text, [&](qsizetype row, qsizetype col, QString&& field) {
        rows = row + 1;
        widest = std::max(widest, col + 1);
        if (field.isEmpty() || row >= kMaxRows || col >= kMaxColumns)
            return;
        const int r = int(row + 1), c = int(col + 1);
        sheet.setText(Area{r, c, r, c}, field);
    });
    if (rows > kMaxRows || widest > kMaxColumns)
        throw Error(QStringLiteral("ファイルがワークシートに収まりません: %1 (%2 行, %3 列)")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(rows)
                        .arg(widest));
    sheet.extendUsed(int(rows), int(widest));
}

namespace {

// Row r of the sheet as a line of cols fields, CR LF at its end, appended to out.
void appendRow(QString& out, const SheetModel& sheet, int r, int cols)
{
    int next = 1;
    const auto fieldsUpTo = [&out, &next](int col) {
        // The separators before the fields from next to col; the first field has none.
        for (int k = std::max(next, 2); k <= col; ++k)
            out += u',';
        next = col + 1;
    };
    sheet.forEachCell(r, [&](int c, const StoredCell& cell) {
        if (c > cols || cell.textLength == 0)
            return;
        fieldsUpTo(c);
        vitaro::records::appendField(out, sheet.text(cell));
    });
    fieldsUpTo(cols);
    out += u"\r\n";
}

} // namespace

QString sheetText(const SheetModel& sheet)
{
    // Written straight from the cells, without a string for every field in between.
    const int rows = sheet.usedRows();
    const int cols = sheet.usedColumns();
    // Sized once: the fields' characters, a separator or a line end after each, and room for
    // quotes in one field of ten.
    qsizetype size = 0;
    for (int r = 1; r <= rows; ++r)
        sheet.forEachCell(r, [&](int c, const StoredCell& cell) {
            if (c <= cols)
                size += cell.textLength;
        });
    QString out;
    out.reserve(size + size / 10 + qsizetype(rows) * (cols + 1));
    for (int r = 1; r <= rows; ++r)
        appendRow(out, sheet, r, cols);
    return out;
}

namespace {

// The sheet's text in code page 932, built from the lines of the last write where their rows
// did not change since (the record table is written again after every record command, and a
// command changes one row); nullopt when a character does not fit in code page 932.
std::optional<QByteArray> cp932Text(SheetModel& sheet)
{
    const int rows = sheet.usedRows();
    const int cols = sheet.usedColumns();
    RowLines lines = sheet.takeLines();
    bool fits = true;
    qsizetype size = 0;
    QString text;
    for (int r = 1; r <= rows; ++r) {
        if (const QByteArray* kept = lines.find(r, cols)) {
            size += kept->size();
            continue;
        }
        text.clear();
        appendRow(text, sheet, r, cols);
        auto bytes = vitaro::text::tryEncodeCp932(text);
        if (!bytes) {
            fits = false;
            continue;
        }
        bytes->squeeze();
        size += bytes->size();
        lines.keep(r, cols, *std::move(bytes));
    }
    std::optional<QByteArray> out;
    if (fits) {
        out.emplace();
        out->reserve(size);
        for (int r = 1; r <= rows; ++r)
            out->append(*lines.find(r, cols));
    }
    sheet.keepLines(std::move(lines));
    return out;
}

} // namespace

void writeCsvFile(SheetModel& sheet, const QString& path)
{
    std::optional<QByteArray> bytes = cp932Text(sheet);
    if (!bytes)
        bytes = vitaro::text::encode(sheetText(sheet), vitaro::text::Encoding::Utf8Bom);
    const auto result = vitaro::io::writeFileAtomic(path, *bytes);
    if (!result)
        throw Error(result.reason);
}

} // namespace xl::detail
