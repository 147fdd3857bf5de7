#include "automation/SheetModel.h"

#include <algorithm>
#include <unordered_map>

namespace xl::detail {
namespace {

bool intersects(const Area& a, const Area& b)
{
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.col1 <= b.col2 && b.col1 <= a.col2;
}

bool before(const Area& a, const Area& b)
{
    return a.row1 != b.row1 ? a.row1 < b.row1 : a.col1 < b.col1;
}

// count rows inserted at row: an area below moves down, an area across the row grows.
void shiftForInsert(Area& a, int row, int count)
{
    if (a.row1 >= row) {
        a.row1 += count;
        a.row2 += count;
    } else if (a.row2 >= row) {
        a.row2 += count;
    }
}

// Rows first..last deleted: an area below moves up, an area across them shrinks. False when
// nothing of the area is left.
bool shiftForDelete(Area& a, int first, int last)
{
    const int count = last - first + 1;
    if (a.row2 < first)
        return true;
    if (a.row1 > last) {
        a.row1 -= count;
        a.row2 -= count;
        return true;
    }
    const int r1 = std::min(a.row1, first);
    const int r2 = a.row2 > last ? a.row2 - count : first - 1;
    if (r2 < r1)
        return false;
    a.row1 = r1;
    a.row2 = r2;
    return true;
}

bool isSingleCell(const Area& a)
{
    return a.row1 == a.row2 && a.col1 == a.col2;
}

} // namespace

const StoredCell* SheetModel::find(int row, int col) const
{
    if (row < 1 || col < 1 || row > int(rows_.size()))
        return nullptr;
    const StoredRow& r = rows_[std::size_t(row - 1)];
    if (col > int(r.size()))
        return nullptr;
    return &r[std::size_t(col - 1)];
}

StoredCell* SheetModel::findMutable(int row, int col)
{
    return const_cast<StoredCell*>(std::as_const(*this).find(row, col));
}

const QString& SheetModel::formulaText(const StoredCell& cell) const
{
    static const QString none;
    return cell.formula == 0 ? none : formulas_[cell.formula - 1];
}

StoredCell& SheetModel::touch(int row, int col)
{
    if (int(rows_.size()) < row)
        rows_.resize(std::size_t(row));
    StoredRow& r = rows_[std::size_t(row - 1)];
    if (int(r.size()) < col)
        r.resize(std::size_t(col));
    return r[std::size_t(col - 1)];
}

void SheetModel::clearContent(StoredCell& cell)
{
    cell.value = QString();
    cell.formula = 0;
    cell.written = false;
}

void SheetModel::setText(const Area& area, const QString& text)
{
    for (int r = area.row1; r <= area.row2; ++r) {
        touch(r, area.col2); // sizes the row once
        for (int c = area.col1; c <= area.col2; ++c) {
            StoredCell& cell = touch(r, c);
            cell.value = text;
            cell.formula = 0;
            cell.written = true;
        }
    }
}

void SheetModel::setFormula(int row, int col, const QString& formula, const QString& cachedResult)
{
    StoredCell& cell = touch(row, col);
    if (cell.formula != 0) {
        formulas_[cell.formula - 1] = formula;
    } else {
        formulas_.push_back(formula);
        cell.formula = std::uint32_t(formulas_.size());
    }
    cell.value = cachedResult;
    cell.written = true;
}

void SheetModel::updateFormat(const Area& area, const std::function<void(CellFormat&)>& change)
{
    // The same change maps the same old format to the same new one: work it out once.
    std::unordered_map<std::uint32_t, std::uint32_t> changed;
    for (int r = area.row1; r <= area.row2; ++r) {
        touch(r, area.col2);
        for (int c = area.col1; c <= area.col2; ++c) {
            StoredCell& cell = touch(r, c);
            const auto it = changed.find(cell.format);
            if (it != changed.end()) {
                cell.format = it->second;
                continue;
            }
            CellFormat f = formats_.at(cell.format);
            change(f);
            const std::uint32_t id = formats_.intern(f);
            changed.emplace(cell.format, id);
            cell.format = id;
        }
    }
}

int SheetModel::usedRows() const
{
    for (std::size_t i = rows_.size(); i > 0; --i) {
        const StoredRow& r = rows_[i - 1];
        if (std::any_of(r.begin(), r.end(), [](const StoredCell& c) { return c.written; }))
            return int(i);
    }
    return 0;
}

int SheetModel::usedColumns() const
{
    int widest = 0;
    for (const StoredRow& r : rows_) {
        for (std::size_t c = r.size(); int(c) > widest; --c) {
            if (r[c - 1].written) {
                widest = int(c);
                break;
            }
        }
    }
    return widest;
}

int SheetModel::lastStoredRow() const
{
    int last = 0;
    for (std::size_t i = rows_.size(); i > 0; --i) {
        const StoredRow& r = rows_[i - 1];
        if (std::any_of(r.begin(), r.end(), [](const StoredCell& c) { return !c.isBlank(); })) {
            last = int(i);
            break;
        }
    }
    for (const Area& m : merges_)
        last = std::max(last, m.row2);
    if (!breaks_.empty())
        last = std::max(last, breaks_.back());
    if (page.hasPrintArea)
        last = std::max(last, page.printArea.row2);
    return last;
}

void SheetModel::insertRows(int row, int count)
{
    const int lastRow = lastStoredRow();
    if (lastRow >= row && lastRow + count > kMaxRows)
        throw Error(QStringLiteral("行を挿入するとワークシートの末尾からデータがはみ出します。"));
    if (row <= int(rows_.size()))
        rows_.insert(rows_.begin() + (row - 1), std::size_t(count), StoredRow{});
    if (int(rows_.size()) > kMaxRows)
        rows_.resize(std::size_t(kMaxRows)); // only blank rows reach past the end

    for (Area& m : merges_) {
        shiftForInsert(m, row, count);
        tallestMerge_ = std::max(tallestMerge_, m.row2 - m.row1);
    }
    for (int& b : breaks_) {
        if (b >= row)
            b += count;
    }
    if (page.hasPrintArea)
        shiftForInsert(page.printArea, row, count);
}

void SheetModel::removeRows(int row, int count)
{
    const int last = row + count - 1;
    if (row <= int(rows_.size())) {
        const auto end = std::min<std::size_t>(std::size_t(last), rows_.size());
        rows_.erase(rows_.begin() + (row - 1), rows_.begin() + std::ptrdiff_t(end));
    }

    bool reorder = false;
    std::vector<Area> kept;
    kept.reserve(merges_.size());
    for (Area m : merges_) {
        const Area old = m;
        if (!shiftForDelete(m, row, last) || isSingleCell(m))
            continue;
        reorder = reorder || (old.row1 >= row && old.row1 <= last);
        kept.push_back(m);
    }
    if (reorder)
        std::sort(kept.begin(), kept.end(), before);
    merges_ = std::move(kept);

    std::erase_if(breaks_, [&](int b) { return b >= row && b <= last; });
    for (int& b : breaks_) {
        if (b > last)
            b -= count;
    }
    std::erase_if(breaks_, [](int b) { return b <= 1; });
    if (page.hasPrintArea && !shiftForDelete(page.printArea, row, last))
        page.hasPrintArea = false;
}

std::vector<std::size_t> SheetModel::overlapping(const Area& area) const
{
    std::vector<std::size_t> hits;
    const int lowest = area.row1 - tallestMerge_;
    auto it = std::lower_bound(merges_.begin(), merges_.end(), lowest,
                               [](const Area& m, int r) { return m.row1 < r; });
    for (; it != merges_.end() && it->row1 <= area.row2; ++it) {
        if (intersects(*it, area))
            hits.push_back(std::size_t(it - merges_.begin()));
    }
    return hits;
}

void SheetModel::eraseMerges(const std::vector<std::size_t>& indexes)
{
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        merges_.erase(merges_.begin() + std::ptrdiff_t(*i));
}

void SheetModel::merge(const Area& area)
{
    if (isSingleCell(area))
        return;
    eraseMerges(overlapping(area));

    // The merged cell keeps the first value found reading row by row; the others go.
    int fromRow = 0, fromCol = 0;
    for (int r = area.row1; r <= area.row2 && fromRow == 0; ++r) {
        for (int c = area.col1; c <= area.col2; ++c) {
            const StoredCell* cell = find(r, c);
            if (cell && cell->written && (!cell->value.isEmpty() || cell->formula != 0)) {
                fromRow = r;
                fromCol = c;
                break;
            }
        }
    }
    if (fromRow != 0 && (fromRow != area.row1 || fromCol != area.col1)) {
        StoredCell moved = *find(fromRow, fromCol);
        StoredCell& anchor = touch(area.row1, area.col1);
        anchor.value = std::move(moved.value);
        anchor.formula = moved.formula;
        anchor.written = true;
        clearContent(*findMutable(fromRow, fromCol));
    }
    for (int r = area.row1; r <= area.row2; ++r) {
        for (int c = area.col1; c <= area.col2; ++c) {
            if (r == area.row1 && c == area.col1)
                continue;
            if (StoredCell* cell = findMutable(r, c))
                clearContent(*cell);
        }
    }

    merges_.insert(std::upper_bound(merges_.begin(), merges_.end(), area, before), area);
    tallestMerge_ = std::max(tallestMerge_, area.row2 - area.row1);
}

void SheetModel::unmerge(const Area& area)
{
    eraseMerges(overlapping(area));
}

void SheetModel::addPageBreak(int row)
{
    if (row <= 1)
        return; // nothing lies above the first row
    const auto it = std::lower_bound(breaks_.begin(), breaks_.end(), row);
    if (it == breaks_.end() || *it != row)
        breaks_.insert(it, row);
}

void SheetModel::setColumnWidth(int col1, int col2, double width)
{
    if (int(widths_.size()) < col2)
        widths_.resize(std::size_t(col2), kStandardWidth);
    std::fill(widths_.begin() + (col1 - 1), widths_.begin() + col2, width);
}

double SheetModel::columnWidth(int col) const
{
    if (col < 1 || col > int(widths_.size()))
        return 0.0;
    return std::max(0.0, widths_[std::size_t(col - 1)]);
}

} // namespace xl::detail
