#pragma once

#include "formats/RecordTable.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace vitaro {

// One project record as a row of the record table holds it, columns A to N: the one shape of
// a record for the editor, the record commands, the outputs, the totals and the checks. The
// dates are kept as the text of their cells ("yyyy/MM/dd/" as the editor writes them); the
// editor and the totals read them as dates, the export prints them as they stand.
struct Record {
    static constexpr int kRoleCount = 8;

    QString startDate;                    // A
    QString endDate;                      // B
    QString summary;                      // C
    QString environment;                  // D
    QString language;                     // E
    std::array<bool, kRoleCount> roles{}; // F to M: role k is set when its cell is "-1"
    QString details;                      // N

    // The record of a row; cells missing at the end of a short row read as empty.
    static Record fromRow(const records::Row& row);
    // The row of the record: always records::kFieldCount cells, the roles as "-1" or "0".
    records::Row toRow() const;

    // The dates as dates; invalid when the stored text is no date.
    QDate start() const;
    QDate end() const;
    // The ticked roles, 0 to 7, ascending.
    QList<int> roleList() const;

    friend bool operator==(const Record&, const Record&) = default;
};

// The records of a whole table, in order.
QList<Record> recordsOf(const records::Table& table);

} // namespace vitaro
