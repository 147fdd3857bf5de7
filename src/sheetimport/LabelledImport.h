#pragma once

#include "ImportedSheet.h"
#include "workbook/WorkbookCells.h"

#include <QDate>

namespace vitaro::sheetimport {

// Reads a skill sheet laid out by someone else (an agency's form, "Excel方眼紙": narrow
// columns, merged cells) by its labels, not by fixed cell addresses. Starts from base (New's
// sheet for the import date) and fills what it finds. today: the import date, which 「現在」
// stands for.
ImportedSheet importLabelled(const workbook::Workbook& book, const Sheet& base,
                             const QDate& today);

} // namespace vitaro::sheetimport
