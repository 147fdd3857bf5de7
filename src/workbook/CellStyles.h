#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vitaro::workbook {

// What a cell's style says of its value: the format code of its number format and whether
// that shows a date.
struct NumberStyle {
    QString numberFormat;
    bool isDate;
};

// The cell styles of a workbook (<cellXfs>), by the index a cell's s attribute gives.
class CellStyles {
public:
    CellStyles();
    explicit CellStyles(std::vector<NumberStyle> styles);

    // The style at index; "General" for an index the workbook does not define.
    const NumberStyle& at(qint64 index) const;

private:
    std::vector<NumberStyle> styles_;
    NumberStyle general_;
};

// The styles part (<styleSheet>): each cell style's number format, from the part's own
// formats (<numFmts>) or the built-in ones.
CellStyles readCellStyles(const QByteArray& part);

} // namespace vitaro::workbook
