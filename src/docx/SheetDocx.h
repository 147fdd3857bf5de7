#pragma once

#include "service/TailoredCopy.h"
#include "submission/SubmissionOptions.h"

#include <QString>
#include <QStringList>

namespace vitaro::docx {

// The copy as a Word document in the submission layout's order: the title and date, a header
// table, each text under a shaded heading, the experience table, and the project table (its
// heading row repeated on every page, each project a row that stays whole on a page). title
// goes into the document's properties, which hold nothing else of the person. Written to path
// atomically: the file there is replaced only once the new one is whole. What the user is to
// be told (characters left out) is added to notes. Throws MessageError naming path when it
// cannot be written.
void writeDocx(const TailoredCopy& copy, const submission::Options& options, const QString& title,
               const QString& path, QStringList& notes);

// The document's parts, name and bytes, in the order they are stored.
QList<std::pair<QString, QByteArray>> docxParts(const TailoredCopy& copy,
                                                const submission::Options& options,
                                                const QString& title, bool* dropped = nullptr);

// What the user is told once the document is written.
QString docxWrittenMessage(const QString& fileName);

} // namespace vitaro::docx
