#pragma once

#include "WorkbookReader.h"
#include "XmlPart.h"

#include <QString>
#include <QStringList>

namespace vitaro::workbook {

// The text of a string item, the current element of xml (a shared string's <si> or an inline
// string's <is>): its plain <t>, or the <t> of its rich-text runs <r> joined, escapes read.
// The phonetic runs <rPh> that carry a reading (「とうきょうと」 over 「東京都」) and their
// settings <phoneticPr> are left out. Throws Refusal past limits.maxTextLength characters.
QString readStringItem(XmlPart& xml, const ReadLimits& limits);

// The shared strings part (<sst>): its items in order, at most limits.maxSharedStrings.
QStringList readSharedStrings(const QByteArray& part, const ReadLimits& limits);

} // namespace vitaro::workbook
