/*
 * Builds count records that differ only in their number and writes them, after their counter, into
 * one folder. appDir is joined to the file names as it is, so it must end with a slash.
 */
#include "BenchTable.h"

#include "formats/FileIo.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"

namespace vitaro::bench {

void writeTable(const QString& appDir, int count)
{
    records::Table table;
    table.reserve(count);
    for (int r = 1; r <= count; ++r) {
        records::Row row{QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"),
                         QStringLiteral("案件 %1, 概要").arg(r), QStringLiteral("Linux"),
                         QStringLiteral("C++")};
        // k = 0, 3 and 6 give "-1", the other five "0".
        for (int k = 0; k < 8; ++k)
            row << (k % 3 == 0 ? QStringLiteral("-1") : QStringLiteral("0"));
        row << QStringLiteral("担当業務 %1\r\n設計から試験まで").arg(r);
        table << row;
    }
    lines::writeLinesFile(appDir + QStringLiteral("count.ini"), {QString::number(count)});
    io::writeFileAtomic(appDir + QStringLiteral("set.csv"), records::encodeTable(table));
}

} // namespace vitaro::bench
