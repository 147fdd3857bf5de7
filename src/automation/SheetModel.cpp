#include "automation/SheetModel.h"

#include <algorithm>
#include <unordered_map>

namespace xl::detail {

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
