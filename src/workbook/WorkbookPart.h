#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vitaro::workbook {

// A sheet as the workbook part lists it: its tab's name and the relationship to its part.
struct SheetEntry {
    QString name;
    QString relationshipId;
};

// The workbook part (<workbook>): the sheets in the order of their tabs and the date system.
struct WorkbookPart {
    std::vector<SheetEntry> sheets;
    bool date1904 = false;
};

WorkbookPart readWorkbookPart(const QByteArray& part);

} // namespace vitaro::workbook
