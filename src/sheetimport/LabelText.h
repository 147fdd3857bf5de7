#pragma once

#include <QString>
#include <QStringView>

namespace vitaro::sheetimport {

// A label as it is compared with the known ones: NFKC (full-width letters and punctuation as
// ASCII), every blank and line break removed (「氏　名」, 「要件\n定義」 written downwards),
// and a trailing colon dropped (「住所：」).
QString normalisedLabel(QStringView text);

// Why a value is left over whose label the sheet has no place for:
// 「「規模」を入れる欄がありません」.
QString noPlaceFor(const QString& label);

} // namespace vitaro::sheetimport
