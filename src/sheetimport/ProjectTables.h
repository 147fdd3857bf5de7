#pragma once

#include "ProjectLabels.h"
#include "SheetGrid.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vitaro::sheetimport {

// A column of a project table: what its heading says and the columns the heading spans.
struct TableColumn {
    ColumnKind kind = ColumnKind::Other;
    QString heading; // normalised
    int firstColumn = 0;
    int lastColumn = 0;
};

// The rows of one record.
struct RecordRows {
    int firstRow = 0;
    int lastRow = 0;
};

// A project table: a heading of one or more rows (a row of headings, then rows of headings
// under a group such as 担当工程), then records of the same number of rows each, found where
// the numbering (or, without one, the periods) repeats.
struct ProjectTable {
    int headingRow = 0;
    int lastHeadingRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    int lastRow = 0; // the table's last row
    std::vector<TableColumn> columns;
    std::vector<RecordRows> records;

    bool contains(int row, int column) const
    {
        return row >= headingRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

// The project tables of a worksheet, top to bottom; their heading cells are marked read.
std::vector<ProjectTable> findProjectTables(SheetGrid& grid, const QDate& today);

} // namespace vitaro::sheetimport
