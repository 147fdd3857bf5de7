#pragma once

#include "FileIo.h"

#include <QString>
#include <QStringList>

namespace vitaro::rolelabels {

// The role labels file 項目名.txt: the eight role labels, then the role group title, as a
// file of lines. An empty file means no stored labels.
constexpr int kRoleCount = 8;
inline const QString kFileName = QStringLiteral("項目名.txt");

QStringList defaultLabels(); // 調査分析 … 訓練・教育

} // namespace vitaro::rolelabels
