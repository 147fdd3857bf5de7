#pragma once

#include "Record.h"

#include <QList>
#include <QString>

namespace vitaro::recordfiles {

// Makes the record files of the working folder appDir hold records, in order: the table file
// written whole, then the counter. Either both change or neither does; throws vitaro::Error
// with the reason when a file cannot be written. For a sheet made at once (an import), not
// for the record commands, which change one record through the record store.
void writeRecords(const QString& appDir, const QList<Record>& records);

} // namespace vitaro::recordfiles
