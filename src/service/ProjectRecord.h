#pragma once

#include "automation/Engine.h"
#include "formats/RecordTable.h"

#include <QString>

#include <array>

namespace vitaro {

class TForm2;

// One project record as a row of the record table holds it, columns A to N. The dates are
// kept as the text of their cells ("yyyy/MM/dd/" as the editor writes them): the editor reads
// them as dates, the export prints them as they stand.
struct ProjectRecord {
    static constexpr int kRoleCount = 8;

    QString startDate;                    // A
    QString endDate;                      // B
    QString summary;                      // C
    QString environment;                  // D
    QString language;                     // E
    std::array<bool, kRoleCount> roles{}; // F to M: role k is set when its cell is "-1"
    QString details;                      // N

    // The record of a row; cells missing at the end of a short row read as empty.
    static ProjectRecord fromRow(const records::Row& row);
    // The row of the record: always records::kFieldCount cells, the roles as "-1" or "0".
    records::Row toRow() const;

    friend bool operator==(const ProjectRecord&, const ProjectRecord&) = default;
};

// Row i (counted from 1) of sheet as a record, each cell A to N read through the form's
// cell reader.
ProjectRecord readRecord(TForm2& form, const xl::SheetRef& sheet, int i);

} // namespace vitaro
