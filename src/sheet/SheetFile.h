#pragma once

#include "Sheet.h"
#include "formats/SheetDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vitaro::sheetfile {

// The sheet in and out of documents, without a window. The records stay in the working
// folder (RecordStore); the rest of the sheet is a Sheet value.

// The captions, names and labels a window starts with, and New's other values for today.
Sheet initialSheet();

// The sheet New leaves on day today: every header text a single blank, the birth date today,
// no sex, empty texts, the default role labels. Captions, field names, the role group title
// and whether it shows, and the texts' encodings are kept from before (New does not change
// them); before a sheet exists they are the window's own.
Sheet newSheet(const QDate& today, const Sheet& before = initialSheet());

// New's writes to the working folder appDir: the role labels emptied, the record table
// emptied and the counter set to what it holds (recordfiles::resetToEmpty). Each write that
// fails adds 「初期化に失敗しました」 to the result; the others still happen.
QStringList resetWorkingFiles(const QString& appDir);

// Sets the items an opened document held over sheet, part by part in reading order; a part or
// item that was not read keeps its value. Texts take the rules of their fields (fieldtext).
void applyOpened(Sheet& sheet, const sheetdoc::OpenedSheet& opened);

// What opening a document gave.
struct Opened {
    Sheet sheet;
    int recordCount = 0;  // the records the sheet has (the counter, after any repair)
    QStringList messages; // for the user, in order: parts not read, then the counter's repair
};

// Opens the document source into the working folder appDir as the open command does, over
// the sheet New left (base, whose working files New has written): the entries a document is
// read from are removed, the document is unpacked, a counter that disagrees with the record
// table is made to agree, and the parts are read. Throws Error when the document cannot be
// unpacked; the working folder then holds New's files.
Opened open(const QString& source, const QString& appDir, const Sheet& base);

// Writes the sheet's role labels and role group title into the labels file of the working
// folder appDir, as the command that renames them leaves it, so that the next save carries
// them; a sheet made at once (an import) has no other way to set them. Throws Error
// 「保存に失敗しました：項目名.txt」 when the file cannot be written.
void writeRoleLabels(const Sheet& sheet, const QString& appDir);

// Saving is two steps, so that what the first tells comes before any error of the second.
// stage: the sheet's files and copies of the working folder's record files into the save
// folder; returns the message for each part that could not be written (the document then
// lacks it). pack: the save folder into fileName, which is replaced only once the new one is
// whole; throws Error 「保存処理に失敗しました」 when it could not be written.
QStringList stage(const Sheet& sheet, const QString& appDir);
void pack(const QString& appDir, const QString& fileName);

} // namespace vitaro::sheetfile
