#pragma once

#include <QString>

namespace vitaro::bench {

// A record table of count records, with its counter, written straight into the working folder
// appDir: every record has a summary with a comma, three roles set and two lines of details.
void writeTable(const QString& appDir, int count);

} // namespace vitaro::bench
