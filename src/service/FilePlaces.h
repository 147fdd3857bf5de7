#pragma once

#include <QString>

namespace vitaro {

// Where a file named by the user really is, for the commands that read or write documents
// and workbooks.

// Whether both names reach one and the same existing file, through symbolic or hard links
// too (same device and inode).
bool isSameFile(const QString& a, const QString& b);

// Whether a file written or read under path would be in folder or one of its sub-folders,
// or would be folder's lock (the file beside it, see WorkingFolder). Links are resolved:
// those on the way to path's folder, and path itself when it is a link.
bool isInWorkingFolder(const QString& path, const QString& folder);

// The refusals of the document and export commands, each thrown as vitaro::Error with a
// message for the user when the path is one the command must not use.
void refuseOpeningFromWorkingFolder(const QString& document, const QString& workingFolder);
void refuseSavingIntoWorkingFolder(const QString& document, const QString& workingFolder);
// fileName as the export command takes it (".xlsx" is added to a name without an
// extension); openDocument: the document file the sheet was opened from or last saved to,
// "" for none.
void refuseExportOver(const QString& fileName, const QString& workingFolder,
                      const QString& openDocument);
// The same refusals for a file written under exactly fileName (the PDF output).
void refuseOutputOver(const QString& fileName, const QString& workingFolder,
                      const QString& openDocument);

// path with defaultExt (".pdf" or "pdf") added when its file name has no extension, as a save
// dialog adds it; an empty path or extension leaves path as it is.
QString withDefaultExtension(const QString& path, const QString& defaultExt);

} // namespace vitaro
