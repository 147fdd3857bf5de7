// The workbook export of sheets with 10 to 10,000 project records, straight on the engine:
// the service form with a plain record editor runs the whole export (layout, reading the
// record table, saving the .xlsx). The complexity fit says whether it stays linear in the
// record count. bench/export_headless_bench.py times the same through `vitaro --export`.

#include "BenchTable.h"
#include "export/SkillSheetExport.h"
#include "service/RecordEditor.h"
#include "sheet/RecordStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vitaro;

namespace {

// Dialogs that answer nothing and keep nothing, so long runs do not grow.
Sheet sheet()
{
    Sheet s;
    s.title = QStringLiteral("職務経歴書");
    s.name = QStringLiteral("山田 太郎");
    s.birthDate = QDate(1976, 6, 19);
    s.sex = QStringLiteral("男");
    s.workHistory = QStringLiteral("2000年 入社\r\n2020年 退社");
    s.qualifications = QStringLiteral("基本情報技術者");
    s.skills = QStringLiteral("C++\r\nQt");
    s.selfPresentation = QString(200, u'あ');
    s.tabCaptions = {QStringLiteral("資格"), QStringLiteral("所有技能"), QStringLiteral("案件内容"),
                     QStringLiteral("自己アピール"), QStringLiteral("職歴")};
    s.fieldNames = {QStringLiteral("期間"), QStringLiteral("概要"), QStringLiteral("OS"),
                    QStringLiteral("言語")};
    s.roleLabels = {QStringLiteral("調査分析"), QStringLiteral("業務管理"),
                    QStringLiteral("基本設計"), QStringLiteral("機能設計"),
                    QStringLiteral("詳細設計"), QStringLiteral("製造"),
                    QStringLiteral("試験"),     QStringLiteral("訓練・教育")};
    return s;
}

void BM_ExportOnEngine(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + u'/';
    const int count = int(state.range(0));
    bench::writeTable(appDir, count);
    const RecordStore store(appDir);
    const Sheet snapshot = sheet();
    const QString out = appDir + QStringLiteral("out.xlsx");
    int written = 0;
    for (auto _ : state) {
        sheetexport::ExportBook book;
        sheetexport::exportSkillSheet(book, snapshot, store.all(), out, written);
    }
    if (written != count)
        state.SkipWithError("not every record was written");
    state.SetComplexityN(count);
    state.counters["records/s"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ExportOnEngine)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
