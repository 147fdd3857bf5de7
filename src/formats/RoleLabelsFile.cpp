/*
 * Supplies the eight built-in role labels in a fixed order; the role group title is not among
 * them.
 */
#include "RoleLabelsFile.h"

namespace vitaro::rolelabels {

QStringList defaultLabels()
{
    return {QStringLiteral("調査分析"), QStringLiteral("業務管理"), QStringLiteral("基本設計"),
            QStringLiteral("機能設計"), QStringLiteral("詳細設計"), QStringLiteral("製造"),
            QStringLiteral("試験"),     QStringLiteral("訓練・教育")};
}

} // namespace vitaro::rolelabels
