#pragma once

// The libxlsxwriter formats of a sheet's cell formats, made once per distinct format.

#include "automation/Engine.h"
#include "automation/FormatTable.h"

#include <xlsxwriter.h>

#include <vector>

namespace xl::detail {

// The lxw border style of an edge (LXW_BORDER_NONE when it has no line).
int borderStyle(const Edge& edge);

class XlsxStyles {
public:
    XlsxStyles(lxw_workbook* book, const FormatTable& table)
        : book_(book), table_(table), made_(table.size(), nullptr)
    {
    }
    // nullptr for the standard format.
    lxw_format* format(std::uint32_t index);

private:
    lxw_workbook* book_;
    const FormatTable& table_;
    std::vector<lxw_format*> made_;
};

} // namespace xl::detail
