#pragma once

// The messages about a workbook that could not be read, in Japanese, each naming the file.

#include <QString>

namespace vitaro::workbook {

// 「ブックを開けません：PATH」: no file there, or it cannot be opened.
QString workbookNotOpened(const QString& path);
// Not a ZIP archive of workbook parts, or one whose parts are broken.
QString workbookDamaged(const QString& path);
// The file, a part or all parts read together larger than the limits, or packed too tightly.
QString workbookTooLarge(const QString& path);
QString workbookTooManyEntries(const QString& path);
// More worksheets, cells or shared strings than the limit, or a cell's text longer than it.
QString workbookTooManySheets(const QString& path, qint64 limit);
QString workbookTooManyCells(const QString& path, qint64 limit);
QString workbookTooManyStrings(const QString& path, qint64 limit);
QString workbookTextTooLong(const QString& path, qint64 limit);
// A cell or merged area beyond the last row or column.
QString workbookCellOutside(const QString& path, int maxRow, int maxColumn);
// A part compressed by a method other than stored or Deflate (method: its number in the ZIP
// format), or one encrypted by the ZIP format's own scheme.
QString workbookUnknownMethod(const QString& path, unsigned long method);
QString workbookEncryptedPart(const QString& path);
// A part that declares a document type (DTD), which could define entities.
QString workbookHasDocumentType(const QString& path);
// An Excel 97–2003 workbook (.xls), and a password-protected one; each says how to save it
// as .xlsx.
QString workbookIsOldBinary(const QString& path);
QString workbookIsPasswordProtected(const QString& path);

} // namespace vitaro::workbook
