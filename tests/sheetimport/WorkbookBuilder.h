#pragma once

#include "workbook/WorkbookCells.h"

#include <QString>

namespace vitaro::test {

// A worksheet put together for a test, by cell names as a spreadsheet shows them.
class SheetBuilder {
public:
    explicit SheetBuilder(const char16_t* name);

    // Text at "B3", or over a merged area "B3:D4" (the text in its first cell).
    SheetBuilder& text(const char* at, const char16_t* text);
    // A number; isDate: a serial date with a date format.
    SheetBuilder& number(const char* at, double value, bool isDate = false);

    // The cells row by row, as the reader gives them.
    workbook::Worksheet build() const;

private:
    workbook::Cell& cellAt(const char* at);
    workbook::Worksheet sheet_;
};

// A workbook of the given sheets in the 1900 date system.
workbook::Workbook bookOf(std::initializer_list<workbook::Worksheet> sheets, bool date1904 = false);

} // namespace vitaro::test
