/*
 * Puts the public worksheet interface over the sheet's model, which holds cells, sizes, merges and
 * page settings. Ranges, columns and page objects are built on a held() pointer, so they keep the
 * sheet and its workbook alive. Removal cuts the link to the workbook but leaves the model, so a
 * removed sheet can still be read and saved as CSV, though not as a workbook.
 */
#include "automation/AreaText.h"
#include "automation/CsvFormat.h"
#include "automation/Objects.h"
#include "automation/SheetName.h"
#include "automation/XlsxWriter.h"

#include <QFileInfo>

#include <algorithm>

namespace xl {

Worksheet::Worksheet(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Worksheet::~Worksheet() = default;

QString Worksheet::name() const
{
    return d->name;
}

void Worksheet::setName(const QString& name)
{
    // Both checks come before the assignment, so a refused name leaves the old one in place.
    if (const QString problem = detail::sheetNameProblem(name); !problem.isEmpty())
        throw Error(problem);
    if (const auto book = d->book.lock()) {
        for (const auto& other : book->impl().sheets) {
            // The sheet itself is skipped, so a change of case alone, "data" to "Data", is
            // allowed.
            if (other.get() != this && detail::sameSheetName(other->name(), name))
                throw Error(QStringLiteral("同じ名前のシートがすでにあります: \"%1\"").arg(name));
        }
    }
    d->name = name;
}

void Worksheet::remove()
{
    const auto self = shared_from_this(); // the workbook may have held the last reference
    const auto book = d->book.lock();
    if (!book)
        throw Error(QStringLiteral("シート \"%1\" はすでに削除されています。").arg(d->name));
    auto& sheets = book->impl().sheets;
    if (sheets.size() <= 1)
        throw Error(QStringLiteral("ブックには少なくとも 1 枚のシートが必要です。"));
    std::erase_if(sheets, [this](const std::shared_ptr<Worksheet>& s) { return s.get() == this; });
    // The empty link marks the sheet as removed: a second remove() throws, and setName() no longer
    // looks for duplicates.
    d->book.reset();
}

Range Worksheet::range(const QString& text)
{
    return Range(detail::held(*this), parseAreaText(text));
}

Columns Worksheet::columns(const QString& letters)
{
    const auto [first, last] = detail::parseColumnsText(letters);
    return Columns(detail::held(*this), first, last);
}

HPageBreaks Worksheet::hPageBreaks()
{
    return HPageBreaks(detail::held(*this));
}

PageSetup Worksheet::pageSetup()
{
    return PageSetup(detail::held(*this));
}

void Worksheet::saveAs(const QString& path, int format)
{
    const auto book = d->book.lock();
    // CSV takes this one sheet's model, where the other format writes the whole workbook.
    if (format == xlCSV) {
        detail::writeCsvFile(d->model, path);
        if (book) {
            book->impl().fullName = QFileInfo(path).absoluteFilePath();
            book->impl().savedFormat = format;
        }
        return;
    }
    if (format != xlOpenXMLWorkbook)
        throw Error(QStringLiteral("この保存形式には対応していません: %1").arg(format));
    if (!book)
        throw Error(
            QStringLiteral("シート \"%1\" は削除されているため保存できません。").arg(d->name));
    const QString target = detail::withXlsxExtension(path);
    detail::writeXlsxFile(*book, target);
    // Name and format are recorded after the write, so an exception from the writer leaves the
    // former ones. The name is that of target, which may differ from path by its extension.
    book->impl().fullName = QFileInfo(target).absoluteFilePath();
    book->impl().savedFormat = format;
}

const Cell* Worksheet::cell(int row, int col) const
{
    const detail::StoredCell stored = d->model.cell(row, col);
    if (stored.isBlank())
        return nullptr;
    // Row in the upper 32 bits, column in the lower, so no two cells share a key: row 2, column 3
    // gives 2 * 4294967296 + 3 = 8589934595.
    const quint64 key = (quint64(row) << 32) | quint64(col);
    Cell& view = d->views[key];
    // The view is filled anew at each call, so a pointer from an earlier call for the same cell
    // shows the new contents. A blank cell returns above and leaves its old view untouched.
    view = Cell{d->model.value(stored), d->model.formulaText(stored),
                d->model.formats().at(stored.format)};
    return &view;
}

int Worksheet::usedRows() const
{
    return d->model.usedRows();
}

int Worksheet::usedColumns() const
{
    return d->model.usedColumns();
}

const std::vector<Area>& Worksheet::mergedAreas() const
{
    return d->model.merges();
}

const std::vector<int>& Worksheet::pageBreaks() const
{
    return d->model.pageBreaks();
}

void Worksheet::reserveRows(int rows)
{
    // A negative count becomes 0 and a large one stops at the sheet's row limit.
    d->model.reserveRows(std::clamp(rows, 0, detail::kMaxRows));
}

double Worksheet::columnWidth(int col) const
{
    return d->model.columnWidth(col);
}

double Worksheet::rowHeight(int row) const
{
    return d->model.rowHeight(row);
}

const PageSettings& Worksheet::pageSettings() const
{
    return d->model.page;
}

std::shared_ptr<Workbook> Worksheet::workbook() const
{
    return d->book.lock();
}

} // namespace xl
