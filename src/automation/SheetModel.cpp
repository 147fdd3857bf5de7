#include "automation/SheetModel.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xl::detail {
namespace {

// The first written cell of a row at or after col.
template <typename Cells>
auto firstFrom(Cells& cells, int col)
{
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const WrittenCell& w, int c) { return w.col < c; });
}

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
    return cellCapacity_ * sizeof(WrittenCell) + rows_.capacity() * sizeof(StoredRow) +
           std::size_t(characters_.capacity()) * sizeof(QChar) + rowFormats_.heldBytes() +
           lines_.heldBytes();
}

void SheetModel::keepLines(RowLines lines)
{
    lines_ = std::move(lines);
    account();
}

void SheetModel::account()
{
    held_.set(heldBytes());
}

void SheetModel::recountCells()
{
    cellCapacity_ = 0;
    for (const StoredRow& r : rows_)
        cellCapacity_ += r.heapCapacity();
    account();
}

const WrittenCell* SheetModel::findWritten(int row, int col) const
{
    if (row < 1 || row > int(rows_.size()))
        return nullptr;
    const std::span<const WrittenCell> cells = rows_[std::size_t(row - 1)].cells();
    const auto it = firstFrom(cells, col);
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

StoredCell SheetModel::cell(int row, int col) const
{
    StoredCell cell;
    if (row < 1 || row > int(rows_.size()))
        return cell;
    cell.format = rowFormats_.formatAt(rows_[std::size_t(row - 1)].formats, col);
    if (const WrittenCell* w = findWritten(row, col)) {
        cell.textStart = w->textStart;
        cell.textLength = w->textLength;
        cell.formula = w->formula;
        cell.written = true;
    }
    return cell;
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

StoredRow& SheetModel::touchRow(int row)
{
    if (int(rows_.size()) < row) {
        const std::size_t capacity = rows_.capacity();
        rows_.resize(std::size_t(row));
        if (rows_.capacity() != capacity)
            account();
    }
    return rows_[std::size_t(row - 1)];
}

WrittenCell& SheetModel::touchCell(StoredRow& r, int col)
{
    const std::span<WrittenCell> cells = r.cells();
    const auto it = firstFrom(cells, col);
    if (it != cells.end() && it->col == col)
        return *it;
    const std::size_t capacity = r.heapCapacity();
    WrittenCell& cell = r.insert(std::size_t(it - cells.begin()), WrittenCell{col, 0, 0, 0});
    if (r.heapCapacity() != capacity) {
        cellCapacity_ += r.heapCapacity() - capacity;
        account();
    }
    return cell;
}

void SheetModel::eraseWritten(StoredRow& r, int col1, int col2)
{
    r.erase(col1, col2);
}

void SheetModel::setText(const Area& area, const QString& text)
{
    // Every cell of the area shares one copy of the text.
    const auto [start, length] = storeText(text);
    lines_.forget(area.row1, area.row2);
    for (int r = area.row1; r <= area.row2; ++r) {
        StoredRow& row = touchRow(r);
        for (int c = area.col1; c <= area.col2; ++c)
            touchCell(row, c) = WrittenCell{c, start, length, 0};
    }
}

void SheetModel::setFormula(int row, int col, const QString& formula, const QString& cachedResult)
{
    const auto [start, length] = storeText(cachedResult);
    lines_.forget(row, row);
    WrittenCell& cell = touchCell(touchRow(row), col);
    if (cell.formula != 0) {
        formulas_[cell.formula - 1] = formula;
    } else {
        formulas_.push_back(formula);
        cell.formula = std::uint32_t(formulas_.size());
    }
    cell.textStart = start;
    cell.textLength = length;
}

namespace {

// What one change of formats made of each old id: a handful of them over one area, found by
// looking along a short list; an area of many formats moves them to a hash map.
class IdMap {
public:
    const std::uint32_t* find(std::uint32_t from) const
    {
        if (!many_.empty()) {
            const auto it = many_.find(from);
            return it == many_.end() ? nullptr : &it->second;
        }
        for (const auto& [key, value] : few_) {
            if (key == from)
                return &value;
        }
        return nullptr;
    }
    void add(std::uint32_t from, std::uint32_t to)
    {
        constexpr std::size_t kFew = 16;
        if (many_.empty() && few_.size() < kFew) {
            few_.emplace_back(from, to);
            return;
        }
        if (many_.empty())
            many_.insert(few_.begin(), few_.end());
        many_.emplace(from, to);
    }

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> few_;
    std::unordered_map<std::uint32_t, std::uint32_t> many_;
};

} // namespace

void SheetModel::updateFormat(const Area& area, const std::function<void(CellFormat&)>& change)
{
    // The same change maps the same old format to the same new one, and, over one area, the
    // same row pattern to the same new pattern: each is worked out once.
    IdMap changed;
    IdMap changedRows;
    const std::size_t before = rowFormats_.heldBytes();
    for (int r = area.row1; r <= area.row2; ++r) {
        StoredRow& row = touchRow(r);
        if (const std::uint32_t* known = changedRows.find(row.formats)) {
            row.formats = *known;
            continue;
        }
        FormatPattern pattern = rowFormats_.at(row.formats);
        if (int(pattern.size()) < area.col2)
            pattern.resize(std::size_t(area.col2), 0);
        for (int c = area.col1; c <= area.col2; ++c) {
            std::uint32_t& format = pattern[std::size_t(c - 1)];
            if (const std::uint32_t* known = changed.find(format)) {
                format = *known;
                continue;
            }
            CellFormat f = formats_.at(format);
            change(f);
            const std::uint32_t id = formats_.intern(f);
            changed.add(format, id);
            format = id;
        }
        const std::uint32_t id = rowFormats_.intern(std::move(pattern));
        changedRows.add(row.formats, id);
        row.formats = id;
    }
    if (rowFormats_.heldBytes() != before)
        account();
}

int SheetModel::usedRows() const
{
    for (std::size_t i = rows_.size(); i > 0; --i) {
        if (!rows_[i - 1].cells().empty())
            return std::max(int(i), usedRowsAtLeast_);
    }
    return usedRowsAtLeast_;
}

int SheetModel::usedColumns() const
{
    int widest = usedColumnsAtLeast_;
    for (const StoredRow& r : rows_) {
        if (!r.cells().empty())
            widest = std::max(widest, r.cells().back().col);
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

void SheetModel::setRowHeight(int row1, int row2, double points)
{
    for (int r = row1; r <= row2; ++r)
        heights_[r] = points;
}

double SheetModel::rowHeight(int row) const
{
    const auto it = heights_.find(row);
    return it == heights_.end() ? 0.0 : it->second;
}

} // namespace xl::detail
