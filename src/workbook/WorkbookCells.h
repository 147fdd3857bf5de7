#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vitaro::workbook {

// The cells of a workbook (.xlsx) as a reader of its values sees them: no styles beyond the
// number format, no formulas beyond their cached values. Rows count from 1, columns from 0
// (A = 0), as the export's layout counts them.

enum class ValueKind { Text, Number, Boolean, Error };

struct Cell {
    int row = 0;
    int column = 0;
    ValueKind kind = ValueKind::Text;
    // Text: the string, rich-text runs joined and phonetic (reading) runs left out.
    // Number: the value as the workbook stores it ("43556", "0.5"). Boolean: "TRUE"/"FALSE".
    // Error: the error's code ("#N/A").
    QString text;
    double number = 0;    // Number and Boolean (1 or 0)
    QString numberFormat; // the format code of the cell's style; "General" when none
    bool isDate = false;  // a Number whose format shows a date (or a date and a time)
};

// A merged area, inclusive on every side.
struct Area {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

struct Worksheet {
    QString name;
    std::vector<Cell> cells; // row by row, left to right; empty cells (and empty text) are not here
    std::vector<Area> merges;

    // The cell at (row, column), or nullptr.
    const Cell* find(int row, int column) const;
};

struct Workbook {
    std::vector<Worksheet> sheets; // in the order of their tabs
    bool date1904 = false;         // serial numbers count from 1904-01-01 instead of 1899-12-30
};

// "A1", "AB12": a cell's name.
QString cellName(int row, int column);

// The calendar day of a serial number in the workbook's date system (the time of day is
// dropped); invalid for serials outside 1..2958465. In the 1900 system, serial 60 is the
// day spreadsheets count as 1900-02-29: it reads as 1900-02-28, and 1..59 as they always have.
// The 1904 system counts 1904-01-01 as 0 and ends on the same last day, 9999-12-31 (serial
// 2957003).
QDate serialDate(double serial, bool date1904);

// The serial number of a calendar day in the workbook's date system: the inverse of
// serialDate(), with 1900-03-01 as 61. nullopt for a day the system cannot count.
std::optional<double> dateSerial(const QDate& date, bool date1904);

} // namespace vitaro::workbook
