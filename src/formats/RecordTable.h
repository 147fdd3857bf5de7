#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vitaro::records {

// A project record is fourteen fields, columns A to N of the record table.
constexpr int kFieldCount = 14;
enum Column : int {
    StartDate = 0, // A
    EndDate,       // B
    Summary,       // C
    Environment,   // D
    Language,      // E
    Role1,         // F ... Role8 is M
    Details = 13,  // N
};

using Row = QStringList;
using Table = QList<Row>;

// One field as the comma-separated format writes it: enclosed in double quotes, with every
// inner double quote doubled, when it holds a comma, a double quote, a CR or an LF.
QString quoteField(QStringView field);
// The same field added to the end of out.
void appendField(QString& out, QStringView field);

// The text of a whole table: each row's fields joined by commas, CR LF after every row.
QString formatTable(const Table& table);

// Parses comma-separated text. Quoted fields keep their commas, doubled quotes (as one) and
// line breaks exactly; rows end at CR LF, a lone CR or a lone LF outside quotes. A quote that
// is never closed runs to the end of the text. Fields missing at the end of a row are not
// added: rows keep the number of fields they have. With fieldsKept, fields past that many in
// a row are left out (a row of thousands of empty fields costs a QString each).
Table parseTable(QStringView text, qsizetype fieldsKept = -1);

// The same parse, one field at a time in reading order (row and column counted from 0), for
// readers that keep less than the whole table.
using FieldSink = std::function<void(qsizetype row, qsizetype column, QString&& field)>;
void forEachField(QStringView text, const FieldSink& sink);

// The record table file: its bytes (code page 932, or UTF-8 with a mark when needed), and
// a reader of such bytes with byte-order-mark detection.
QByteArray encodeTable(const Table& table);
Table decodeTable(const QByteArray& bytes, qsizetype fieldsKept = -1);

// Date text "yyyy/MM/dd/": year, month and day each followed by "/".
QString dateText(const QDate& date);

// Reads year, month and day separated by "/", optionally followed by one more "/" and blanks;
// leading blanks are allowed. nullopt when the text is no valid date.
std::optional<QDate> readDateText(QStringView text);

// Role flags: "-1" for set, "0" for clear; only "-1" reads as set.
QString roleFlag(bool set);
bool readRoleFlag(QStringView text);

} // namespace vitaro::records
