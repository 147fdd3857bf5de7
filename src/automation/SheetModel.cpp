#include "automation/SheetModel.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace xl::detail {
namespace {

std::atomic<std::size_t> heldNow{0};
std::atomic<std::size_t> heldPeak{0};

void addHeld(std::size_t bytes)
{
    const std::size_t now = heldNow.fetch_add(bytes) + bytes;
    std::size_t peak = heldPeak.load();
    while (now > peak && !heldPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

std::size_t HeldMemory::now()
{
    return heldNow.load();
}

std::size_t HeldMemory::peak()
{
    return heldPeak.load();
}

void HeldMemory::resetPeak()
{
    heldPeak.store(heldNow.load());
}

HeldShare::HeldShare(const HeldShare& other)
{
    set(other.bytes_);
}

HeldShare& HeldShare::operator=(const HeldShare& other)
{
    set(other.bytes_);
    return *this;
}

HeldShare::~HeldShare()
{
    set(0);
}

void HeldShare::set(std::size_t bytes)
{
    if (bytes >= bytes_)
        addHeld(bytes - bytes_);
    else
        heldNow.fetch_sub(bytes_ - bytes);
    bytes_ = bytes;
}

std::size_t SheetModel::heldBytes() const
{
    return cellCapacity_ * sizeof(StoredCell) + rows_.capacity() * sizeof(StoredRow) +
           std::size_t(characters_.capacity()) * sizeof(QChar);
}

void SheetModel::account()
{
    held_.set(heldBytes());
}

void SheetModel::recountCells()
{
    cellCapacity_ = 0;
    for (const StoredRow& r : rows_)
        cellCapacity_ += r.capacity();
    account();
}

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

QStringView SheetModel::text(const StoredCell& cell) const
{
    return QStringView(characters_).mid(cell.textStart, cell.textLength);
}

std::pair<std::uint32_t, std::uint32_t> SheetModel::storeText(QStringView text)
{
    if (text.isEmpty())
        return {0, 0};
    constexpr qsizetype kMaxCharacters = 0xFFFFFFFF;
    if (characters_.size() > kMaxCharacters - text.size())
        throw Error(QStringLiteral("ワークシートに書き込む文字が多すぎます。"));
    const auto start = std::uint32_t(characters_.size());
    const qsizetype capacity = characters_.capacity();
    characters_.append(text);
    if (characters_.capacity() != capacity)
        account();
    return {start, std::uint32_t(text.size())};
}

void SheetModel::reserveText(qsizetype characters)
{
    characters_.reserve(characters_.size() + characters);
    account();
}

void SheetModel::reserveRows(int rows)
{
    rows_.reserve(std::size_t(rows));
    account();
}

void SheetModel::extendUsed(int rows, int columns)
{
    usedRowsAtLeast_ = std::max(usedRowsAtLeast_, rows);
    usedColumnsAtLeast_ = std::max(usedColumnsAtLeast_, columns);
}

StoredCell& SheetModel::touch(int row, int col)
{
    bool grown = false;
    if (int(rows_.size()) < row) {
        const std::size_t capacity = rows_.capacity();
        rows_.resize(std::size_t(row));
        grown = rows_.capacity() != capacity;
    }
    StoredRow& r = rows_[std::size_t(row - 1)];
    if (int(r.size()) < col) {
        const std::size_t capacity = r.capacity();
        r.resize(std::size_t(col));
        cellCapacity_ += r.capacity() - capacity;
        grown = true;
    }
    if (grown)
        account();
    return r[std::size_t(col - 1)];
}

void SheetModel::clearContent(StoredCell& cell)
{
    cell.textStart = 0;
    cell.textLength = 0;
    cell.formula = 0;
    cell.written = false;
}

void SheetModel::setText(const Area& area, const QString& text)
{
    // Every cell of the area shares one copy of the text.
    const auto [start, length] = storeText(text);
    for (int r = area.row1; r <= area.row2; ++r) {
        touch(r, area.col2); // sizes the row once
        for (int c = area.col1; c <= area.col2; ++c) {
            StoredCell& cell = touch(r, c);
            cell.textStart = start;
            cell.textLength = length;
            cell.formula = 0;
            cell.written = true;
        }
    }
}

void SheetModel::setFormula(int row, int col, const QString& formula, const QString& cachedResult)
{
    const auto [start, length] = storeText(cachedResult);
    StoredCell& cell = touch(row, col);
    if (cell.formula != 0) {
        formulas_[cell.formula - 1] = formula;
    } else {
        formulas_.push_back(formula);
        cell.formula = std::uint32_t(formulas_.size());
    }
    cell.textStart = start;
    cell.textLength = length;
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
            return std::max(int(i), usedRowsAtLeast_);
    }
    return usedRowsAtLeast_;
}

int SheetModel::usedColumns() const
{
    int widest = usedColumnsAtLeast_;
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
