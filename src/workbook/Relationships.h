#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace vitaro::workbook {

// A relationship of a package part: what the part points to, and as what.
struct Relationship {
    QString id;
    QString type;   // "http://…/relationships/worksheet"
    QString target; // as written: relative to the part's folder, or absolute ("/xl/…")
    bool external;  // a target outside the package, never opened

    // Whether the type is of this kind ("worksheet", "officeDocument"), in the transitional
    // or the strict namespace alike.
    bool isOfKind(QStringView kind) const;
};

// The relationships part (<Relationships>) in its order.
std::vector<Relationship> readRelationships(const QByteArray& part);

// The relationships part of sourcePart: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml",
// "_rels/.rels" for the package itself ("").
QString relationshipsPartOf(const QString& sourcePart);

// The name of the part a target of sourcePart points to ("xl/worksheets/sheet1.xml", no
// leading slash, "." and ".." resolved, %-escapes read), or nullopt when it would lie
// outside the package or is no part's name.
std::optional<QString> targetPart(const QString& sourcePart, const QString& target);

// The first relationship of that kind with a target inside the package, resolved from
// sourcePart; nullopt when there is none.
std::optional<QString> firstTargetOfKind(const std::vector<Relationship>& relationships,
                                         const QString& sourcePart, QStringView kind);

} // namespace vitaro::workbook
