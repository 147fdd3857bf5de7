/*
 * Throws an Error naming the needed and the allowed row count once lastRow exceeds the limit;
 * 1048576 itself still passes, 1048577 does not.
 */
#include "SheetLength.h"

#include "formats/Error.h"

#include <QString>

namespace vitaro::sheetexport {

void refuseRowsPast(qint64 lastRow)
{
    if (lastRow <= kWorkbookRows)
        return;
    throw Error(QStringLiteral("経歴書が長すぎて、ブックのシートに収まりません（%1 行が必要ですが、"
                               "1 枚のシートは %2 行までです）。自由記述の行数か案件の数を"
                               "減らしてください。")
                    .arg(lastRow)
                    .arg(kWorkbookRows));
}

} // namespace vitaro::sheetexport
