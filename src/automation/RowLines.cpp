#include "automation/RowLines.h"

#include <algorithm>

namespace xl::detail {

const QByteArray* RowLines::find(int row, int columns) const
{
    if (columns != columns_ || row < 1 || row > int(lines_.size()))
        return nullptr;
    const QByteArray& line = lines_[std::size_t(row - 1)];
    return line.isNull() ? nullptr : &line;
}

void RowLines::keep(int row, int columns, QByteArray line)
{
    if (row < 1)
        return;
    if (columns != columns_) {
        lines_.clear();
        bytes_ = 0;
        columns_ = columns;
    }
    if (int(lines_.size()) < row)
        lines_.resize(std::size_t(row));
    QByteArray& kept = lines_[std::size_t(row - 1)];
    bytes_ -= std::size_t(kept.capacity());
    kept = std::move(line);
    bytes_ += std::size_t(kept.capacity());
}

void RowLines::forget(int row1, int row2)
{
    const int last = std::min(row2, int(lines_.size()));
    for (int r = std::max(row1, 1); r <= last; ++r) {
        QByteArray& line = lines_[std::size_t(r - 1)];
        bytes_ -= std::size_t(line.capacity());
        line = QByteArray();
    }
}

void RowLines::insertRows(int row, int count)
{
    if (row >= 1 && row <= int(lines_.size()) && count > 0)
        lines_.insert(lines_.begin() + (row - 1), std::size_t(count), QByteArray());
}

void RowLines::removeRows(int row, int count)
{
    if (row < 1 || row > int(lines_.size()) || count <= 0)
        return;
    forget(row, row + count - 1);
    const auto end =
        std::min<std::size_t>(std::size_t(row - 1) + std::size_t(count), lines_.size());
    lines_.erase(lines_.begin() + (row - 1), lines_.begin() + std::ptrdiff_t(end));
}

} // namespace xl::detail
