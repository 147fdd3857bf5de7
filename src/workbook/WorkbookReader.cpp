/*
 * Turns a path into a filled Workbook. read() first settles whether the file can be opened, is of
 * a readable kind and is small enough, then readParts() follows relationships from the package to
 * the workbook part and from there to strings, styles and worksheets. Strings and styles are
 * loaded before the first worksheet because its cells only point into them. Refusals raised on the
 * way are turned into an Error that names the file at a single place, the catch in read().
 */
#include "WorkbookReader.h"

#include "CellStyles.h"
#include "CompoundFile.h"
#include "PartArchive.h"
#include "ReadRefusal.h"
#include "Relationships.h"
#include "StringItems.h"
#include "WorkbookErrors.h"
#include "WorkbookPart.h"
#include "WorksheetPart.h"
#include "formats/Error.h"

#include <QFile>
#include <QHash>

namespace vitaro::workbook {
namespace {

const QString kDefaultWorkbookPart = QStringLiteral("xl/workbook.xml");

QByteArray required(PartArchive& archive, const QString& name)
{
    auto bytes = archive.read(name);
    if (!bytes)
        damaged();
    return *std::move(bytes);
}

// The workbook part, as the package's relationships name it; its usual name when they
// name none.
QString workbookPartName(PartArchive& archive)
{
    const auto rels = archive.read(relationshipsPartOf(QString()));
    if (!rels)
        return kDefaultWorkbookPart;
    return firstTargetOfKind(readRelationships(*rels), QString(), u"officeDocument")
        .value_or(kDefaultWorkbookPart);
}

// A part the workbook's relationships point to as that kind; its usual name, when they
// point to none, for a part that is there under it.
std::optional<QByteArray> relatedPart(PartArchive& archive, const std::vector<Relationship>& rels,
                                      const QString& bookPart, QStringView kind,
                                      const QString& usualName)
{
    return archive.read(firstTargetOfKind(rels, bookPart, kind).value_or(usualName));
}

Workbook readParts(PartArchive& archive, const ReadLimits& limits)
{
    const QString bookPart = workbookPartName(archive);
    const WorkbookPart book = readWorkbookPart(required(archive, bookPart));
    const std::vector<Relationship> rels =
        readRelationships(required(archive, relationshipsPartOf(bookPart)));
    // Keeps the slash: "xl/workbook.xml" gives "xl/". A name without a slash gives lastIndexOf -1,
    // so left(0) and an empty folder, the package's root.
    const QString folder = bookPart.left(bookPart.lastIndexOf(u'/') + 1);

    // Stays empty when there is no such part; a cell that still asks for a shared string then
    // fails the index check in makeCell().
    QStringList strings;
    if (const auto part = relatedPart(archive, rels, bookPart, u"sharedStrings",
                                      folder + QStringLiteral("sharedStrings.xml")))
        strings = readSharedStrings(*part, limits);
    CellStyles styles;
    if (const auto part =
            relatedPart(archive, rels, bookPart, u"styles", folder + QStringLiteral("styles.xml")))
        styles = readCellStyles(*part);

    // The pointers lead into rels, which must neither change nor go while byId is in use. Of two
    // relationships with one id the later replaces the earlier.
    QHash<QString, const Relationship*> byId;
    for (const Relationship& r : rels)
        byId.insert(r.id, &r);
    Workbook out;
    out.date1904 = book.date1904;
    const SheetContext context{strings, styles, book.date1904, limits};
    // Declared outside the loop, since maxCells bounds all worksheets together.
    qint64 cellsRead = 0;
    for (const SheetEntry& entry : book.sheets) {
        const Relationship* r = byId.value(entry.relationshipId);
        if (!r || r->external)
            damaged();
        // Chart sheets, dialog sheets and macro sheets hold no cells to read.
        if (!r->isOfKind(u"worksheet"))
            continue;
        // Tested before the sheet is read: with a limit of 256 the 257th worksheet is refused
        // unread, and the sheets skipped above do not count.
        if (qint64(out.sheets.size()) >= limits.maxSheets)
            refuse(Refusal::Kind::TooManySheets);
        const auto part = targetPart(bookPart, r->target);
        if (!part)
            damaged();
        Worksheet sheet;
        sheet.name = entry.name;
        readWorksheet(required(archive, *part), context, cellsRead, sheet);
        out.sheets.push_back(std::move(sheet));
    }
    return out;
}

} // namespace

Workbook read(const QString& path, const ReadLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(workbookNotOpened(path));
    const qint64 size = file.size();
    file.close();
    try {
        // The first two cases need no break because refuse() throws. The kind comes before the
        // size, so a file recognised as old or encrypted is reported as that, even when it is also
        // too large.
        switch (compoundKind(path, limits.maxFileSize)) {
        case CompoundKind::OldWorkbook:
            refuse(Refusal::Kind::OldBinary);
        case CompoundKind::Encrypted:
            refuse(Refusal::Kind::PasswordProtected);
        case CompoundKind::None:
            break;
        }
        if (size > limits.maxFileSize)
            refuse(Refusal::Kind::TooLarge);
        PartArchive archive(path, limits);
        return readParts(archive, limits);
    } catch (const Refusal& refusal) {
        throw Error(refusal.message(path, limits));
    }
}

} // namespace vitaro::workbook
