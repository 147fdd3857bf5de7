#pragma once

#include "workbook/WorkbookCells.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vitaro::sheetimport {

// A worksheet's cells as an importer reads them: a cell's text at a place, and the place's
// name as the review window shows it (「Sheet1!F3」).
class Cells {
public:
    explicit Cells(const workbook::Worksheet& worksheet) : worksheet_(worksheet) {}

    const workbook::Cell* at(int row, int column) const { return worksheet_.find(row, column); }
    // The cell's text, or an empty text when there is no cell.
    QString text(int row, int column) const;
    QString name(int row, int column) const;
    // The merged area whose first cell is (row, column), or nullptr.
    const workbook::Area* mergeAt(int row, int column) const;
    // The cells of row from column on, left to right.
    std::vector<const workbook::Cell*> row(int row, int fromColumn) const;

private:
    const workbook::Worksheet& worksheet_;
};

// The text of lines a layout wrote one to a row, joined by CR LF. A last empty line keeps its
// line end, so the text takes as many rows when it is written again.
QString rowLinesText(const QStringList& lines);

} // namespace vitaro::sheetimport
