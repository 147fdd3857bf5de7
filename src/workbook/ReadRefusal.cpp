/*
 * Turns the kind of a caught refusal into the user's message, adding the path and limits that the
 * throwing code left out. The limits passed in have to be those the read ran under, or the message
 * quotes a number that was not the one exceeded.
 */
#include "ReadRefusal.h"

#include "WorkbookErrors.h"

namespace vitaro::workbook {

QString Refusal::message(const QString& path, const ReadLimits& limits) const
{
    switch (kind_) {
    case Kind::Damaged:
        return workbookDamaged(path);
    case Kind::TooLarge:
        return workbookTooLarge(path);
    case Kind::TooManyEntries:
        return workbookTooManyEntries(path);
    case Kind::TooManySheets:
        return workbookTooManySheets(path, limits.maxSheets);
    case Kind::TooManyCells:
        return workbookTooManyCells(path, limits.maxCells);
    case Kind::TooManyStrings:
        return workbookTooManyStrings(path, limits.maxSharedStrings);
    case Kind::TextTooLong:
        return workbookTextTooLong(path, limits.maxTextLength);
    case Kind::CellOutside:
        return workbookCellOutside(path, limits.maxRow, limits.maxColumn);
    case Kind::UnknownMethod:
        return workbookUnknownMethod(path, method_);
    case Kind::EncryptedPart:
        return workbookEncryptedPart(path);
    case Kind::DocumentType:
        return workbookHasDocumentType(path);
    case Kind::OldBinary:
        return workbookIsOldBinary(path);
    case Kind::PasswordProtected:
        return workbookIsPasswordProtected(path);
    }
    // Every Kind returns above, so only a value outside the enumeration gets here. Without a
    // default label, compilers can warn when a new Kind has no case.
    return workbookDamaged(path);
}

} // namespace vitaro::workbook
