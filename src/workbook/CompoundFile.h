#pragma once

#include <QString>

namespace vitaro::workbook {

// Excel's files that are no ZIP archive are OLE2 compound files: the workbooks of Excel
// 97–2003 (.xls), and .xlsx workbooks encrypted with a password, whose package lies in a
// stream "EncryptedPackage" beside its key in "EncryptionInfo".
enum class CompoundKind { None, OldWorkbook, Encrypted };

// What the file at path is, by its signature and, for a compound file, by whether the names
// of the encryption streams (UTF-16LE in its directory) appear in its first maxBytes bytes.
CompoundKind compoundKind(const QString& path, qint64 maxBytes);

} // namespace vitaro::workbook
