#pragma once

#include "ImportedSheet.h"
#include "workbook/WorkbookCells.h"

#include <QDate>
#include <QString>

namespace vitaro::sheetimport {

// The sheet a workbook holds, over base (New's sheet for today): a workbook the program
// exported is read by its own layout, any other by its labels. today: the import date.
ImportedSheet importWorkbook(const workbook::Workbook& book, const Sheet& base,
                             const QDate& today);

// Reads the workbook at path and imports it. Throws vitaro::Error with the reason when the
// file cannot be read as a workbook.
ImportedSheet importFile(const QString& path, const Sheet& base, const QDate& today);

// A left-over value as one line for the user: 「Sheet1!B4 「45歳」: 年齢だけで生年月日がありません」.
QString leftoverLine(const Leftover& leftover);

} // namespace vitaro::sheetimport
