// A sheet with more pages than the workbook writer keeps manual page breaks for: the export
// still completes, the file opens in another reader with every record, and the first breaks
// are in it (later pages are left to the reader's own page breaking).

#include "ExportFixture.h"
#include "HardeningFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// The writing library's limit on manual row breaks.
constexpr int kBreaksKept = 1023;

QJsonObject workbookSummary(const QString& path)
{
    QByteArray out, err;
    const int code =
        run(python3(), {testDataDir() + QStringLiteral("/hardening/workbook_summary.py"), path},
            &out, &err);
    EXPECT_EQ(code, 0) << err.toStdString();
    return QJsonDocument::fromJson(out).object();
}

TEST_F(ExportTest, MorePagesThanManualBreaksTheWriterKeeps)
{
    // Each record fills a page of its own (73 detail lines make an 80-row block), so every
    // record boundary takes a page break.
    constexpr int kRecords = 1100;
    records::Table table;
    for (int i = 0; i < kRecords; ++i)
        table << plainRecord(numberedLines(73));
    setRecords(table);

    const QString path = tmp.file(QStringLiteral("out.xlsx"));
    const Cost cost;
    exportTo(path);
    cost.report("export");

    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("処理が完了しました")});
    const QJsonObject summary = workbookSummary(path);
    EXPECT_EQ(summary[u"breaks"].toInt(), kBreaksKept);
    EXPECT_GE(summary[u"maxRow"].toInt(), kRecords * 80);
    // Every record's number cell, its dates, its three named fields and its details.
    EXPECT_GE(summary[u"cells"].toInt(), kRecords * 8);
}

} // namespace
