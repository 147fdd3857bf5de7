#pragma once

#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace vitaro::sheetimport {

// The items of a sheet's header and texts an import can fill, each shown in the review window
// with the cell it came from.
enum class Field {
    Title,
    Name,
    BirthDate,
    Sex,
    Address,
    NearestStation,
    LastEducation,
    Qualifications,
    Skills,
    SelfPresentation,
    WorkHistory,
};
inline constexpr int kFieldCount = 11;

// A value found in the workbook that the sheet has no place for, or could not read: it is
// listed for the user, never dropped silently.
struct Leftover {
    QString cell; // "Sheet1!B12", or the sheet's name alone
    QString text; // what the cell holds
    QString why;  // in Japanese: 「年齢だけで生年月日がありません」, 「日付として読めません」 …
    friend bool operator==(const Leftover&, const Leftover&) = default;
};

// One record found, with where its block begins.
struct ImportedRecord {
    Record record;
    QString cell;
    friend bool operator==(const ImportedRecord&, const ImportedRecord&) = default;
};

// What an import found: a whole new sheet (what New would leave, with every item found set
// over it), its records in order, where each came from and what was left over.
struct ImportedSheet {
    enum class Shape { VitaroStandard, VitaroSubmission, Labelled };
    Shape shape = Shape::Labelled;
    Sheet sheet;
    QList<ImportedRecord> records;
    std::array<QString, kFieldCount> origins; // the cell of each field found, empty if none
    QList<Leftover> leftovers;

    QString& origin(Field field) { return origins.at(std::size_t(field)); }
    const QString& origin(Field field) const { return origins.at(std::size_t(field)); }
};

} // namespace vitaro::sheetimport
