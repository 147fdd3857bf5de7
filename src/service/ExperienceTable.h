#pragma once

#include "ExperienceTotals.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vitaro {

// The totals as a table of texts, one line per item after a heading line:
// 区分, 項目, 経験月数, 経験年数 (「X年Yヶ月」), 案件数, 最終年月 (yyyy/MM).
QStringList experienceHeading();
QStringList experienceFields(const ExperienceRow& row);

// A field as a CSV cell: one a spreadsheet would take for a formula (it begins with "=", "+",
// "-", "@", a tab or a CR) gets a leading "'", which keeps it text; then quoted where it must be.
QString csvCell(const QString& field);

// Comma-separated, every field a csvCell(), lineEnd after every line: the heading, then
// row(0) to row(count - 1), given to put a line at a time, so that no more than a line is
// held here however many rows there are.
void writeExperienceCsv(qsizetype count, const std::function<ExperienceRow(qsizetype)>& row,
                        QStringView lineEnd, const std::function<void(const QString&)>& put);
// The same as one text.
QString experienceCsv(const QList<ExperienceRow>& rows, QStringView lineEnd);
// The same as a file for spreadsheet applications: UTF-8 with a byte-order mark, CR LF; given
// to put in pieces of some 64 KiB.
void writeExperienceCsvFile(qsizetype count, const std::function<ExperienceRow(qsizetype)>& row,
                            const std::function<void(const QByteArray&)>& put);
QByteArray experienceCsvFile(const QList<ExperienceRow>& rows);
// Tab-separated, for the clipboard; tabs and line breaks inside a field become blanks.
QString experienceText(const QList<ExperienceRow>& rows);

} // namespace vitaro
