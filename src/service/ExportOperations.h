#pragma once

#include "automation/Engine.h"

#include <QString>

#include <functional>

namespace vitaro {

// Test seam: called with the export spreadsheet right after Create_excelBook starts it, as
// the user's own settings of that application would apply (SheetsInNewWorkbook, say). An
// empty function removes it.
void setExportApplicationHook(std::function<void(xl::Application&)> hook);

// The sheet name Create_excelBook gives the export sheet for a person's name: the
// characters it refuses become blanks, and whatever the workbook format still refuses is
// made valid (at most 31 characters, none of / ? or control characters, no apostrophe at
// either end, never empty). replaced: whether any character was replaced.
struct ExportSheetName {
    QString name;
    bool replaced = false;
};
ExportSheetName exportSheetName(const QString& personName);

} // namespace vitaro
