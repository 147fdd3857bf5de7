#pragma once

// Every message about a file that the program shows, in one place. Each says which file,
// what went wrong and what to do, in Japanese; a system's or library's own words appear only
// in parentheses, where they help someone who looks further.

#include <QString>
#include <QStringView>

namespace vitaro::fileerrors {

// What was being done to a file when it failed.
enum class Action {
    Read,         // reading it whole
    Create,       // creating the temporary file a new version is written to, beside it
    Write,        // writing or flushing its new content
    Replace,      // putting the new version in its place
    Remove,       // removing it
    CreateFolder, // making it as a folder
};

// The reason for a system error number: 「ディスクの空きがありません（No space left on device）」.
QString systemReason(int err);

// What to do about a system error number: 「不要なファイルを削除して…」.
QString systemAdvice(int err);

// A failed file action:
// 「「/path/資格.txt」に書き込めませんでした：ディスクの空きがありません（No space left on
// device）。不要なファイルを削除して空きを作ってから、もう一度行ってください。」
QString fileFailure(Action action, const QString& path, int err);

// ---- documents (.vtr) --------------------------------------------------------------------

// The name a user knows a part of a document by: 「資格」 for 資格.txt, 「案件一覧」 for the
// record table. An entry that is no part of a sheet is named by its entry name.
QString partName(QStringView entryName);

// A part of an opened document that is missing or cannot be read; names the part, never its
// place in the working folder.
QString partNotRead(QStringView entryName);

// The document could not be written; why says what failed.
QString documentNotWritten(const QString& why);
QString folderMissing(const QString& folder);
QString folderNotListed(const QString& folder, int err);
// The ZIP library refused an entry (or the archive, when entryName is empty) with code.
QString zipWriteFailed(const QString& entryName, int code);

// The document could not be read or unpacked.
QString documentNotOpened(const QString& path);
QString documentDamaged(const QString& path);
QString documentTooManyEntries(const QString& path);
QString documentTooLarge(const QString& path);
QString documentTooManyRecords(const QString& path, int limit);
QString documentNotUnpacked(const QString& why);
QString folderNotCreated(const QString& folder);

// ---- workbooks ---------------------------------------------------------------------------

// What went wrong inside the workbook writer, by the kind of its failure.
enum class WriterFailure { Memory, Output, Other };
QString writerReason(WriterFailure kind, const QString& libraryText);

// A workbook that could not be saved at path, with the reason.
QString workbookNotSaved(const QString& path, const QString& reason);

} // namespace vitaro::fileerrors
