// Experience totals and the checks before output over sheets of 100 to 10,000 project
// records. Goals at 1,000 records: totals under 50 ms, checks under 20 ms. The records look
// like bench/make_sheet.py's: several environment and language items each (full- and
// half-width spellings, parentheses holding separators), three to five roles, periods of a
// few months to a few years that overlap.

#include "formats/RecordTable.h"
#include "formats/RoleLabelsFile.h"
#include "service/ExperienceTotals.h"
#include "service/OutputChecks.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vitaro;

namespace {

// Entries are picked by index modulo the list's length, so adding, removing or moving one changes
// the generated tables, and timings no longer compare with earlier ones.
const QStringList kEnvironment = {QStringLiteral("Windows Server 2019"),
                                  QStringLiteral("Ｌｉｎｕｘ"),
                                  QStringLiteral("linux"),
                                  QStringLiteral("AWS（EC2, S3, RDS）"),
                                  QStringLiteral("Oracle Database"),
                                  QStringLiteral("PostgreSQL"),
                                  QStringLiteral("Docker"),
                                  QStringLiteral("Kubernetes"),
                                  QStringLiteral("Apache/Tomcat"),
                                  QStringLiteral("ＭｙＳＱＬ"),
                                  QStringLiteral("Azure")};
const QStringList kLanguages = {QStringLiteral("Java（Spring, MyBatis）"),
                                QStringLiteral("Ｊａｖａ"),
                                QStringLiteral("C#"),
                                QStringLiteral("Ｃ＃"),
                                QStringLiteral("TypeScript"),
                                QStringLiteral("Python"),
                                QStringLiteral("Go"),
                                QStringLiteral("COBOL"),
                                QStringLiteral("SQL"),
                                QStringLiteral("JavaScript(React/Redux)")};
// Keep exactly four: items() draws the index with a literal % 4.
const QString kSeparators[] = {QStringLiteral("、"), QStringLiteral(", "), QStringLiteral("／"),
                               QStringLiteral("・")};

// Entries are drawn with replacement, so one text can name an item twice. A separator is drawn
// before each entry but the first: count 3 takes five draws from rng, count 0 takes none and gives
// an empty text.
QString items(std::mt19937& rng, const QStringList& pool, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += kSeparators[rng() % 4];
        out += pool.at(qsizetype(rng() % std::uint32_t(pool.size())));
    }
    return out;
}

// The seed is fixed and count only ends the loop, so the first 100 records of a table of 1,000 are
// the same as the table of 100.
records::Table table(int count)
{
    std::mt19937 rng(12);
    records::Table t;
    QDate start(1998, 4, 1);
    for (int n = 1; n <= count; ++n) {
        start = start.addDays(std::int64_t(rng() % 40));
        // Periods last 30 to 1,229 days, about 630 on average, while starts move on by 0 to 39
        // days, about 20 on average, so some 32 periods are open at once.
        const QDate end = start.addDays(30 + std::int64_t(rng() % 1200));
        // Fields go by position: two dates, name, environment, languages, eight role flags and the
        // work text, 14 in all. The braces evaluate the draws from left to right, which keeps the
        // table repeatable.
        records::Row row = {records::dateText(start), records::dateText(end),
                            QStringLiteral("案件%1, 改修").arg(n),
                            items(rng, kEnvironment, 2 + int(rng() % 4)),
                            items(rng, kLanguages, 1 + int(rng() % 3))};
        const int roles = 3 + int(rng() % 3);
        // Flags are set from the first role up: with roles at 4, flags 0 to 3 are set and 4 to 7
        // clear.
        for (int role = 0; role < 8; ++role)
            row << records::roleFlag(role < roles);
        row << QStringLiteral("担当業務%1\r\n設計から試験まで").arg(n);
        t << row;
    }
    return t;
}

ExperienceNames names()
{
    ExperienceNames n;
    n.environment = QStringLiteral("OS");
    n.languages = QStringLiteral("言語");
    const QStringList labels = rolelabels::defaultLabels();
    // defaultLabels() must give at least as many labels as n.roles has places, as at() does not
    // extend the list.
    for (std::size_t k = 0; k < n.roles.size(); ++k)
        n.roles[k] = labels.at(qsizetype(k));
    return n;
}

// From the records in memory.
void BM_ExperienceTotals(benchmark::State& state)
{
    const QList<Record> records = recordsOf(table(int(state.range(0))));
    const ExperienceNames n = names();
    for (auto _ : state) {
        QList<ExperienceRow> rows = experienceTotals(records, n);
        benchmark::DoNotOptimize(rows);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExperienceTotals)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// From the record table file's bytes, as the totals window and --skills read them.
void BM_ExperienceTotalsFromTableFile(benchmark::State& state)
{
    // Encoded before the loop, so only decoding, conversion to records and the totals are timed,
    // with no disk access. The table equals that of BM_ExperienceTotals at the same size, so the
    // difference between the two is the cost of decoding and conversion.
    const QByteArray bytes = records::encodeTable(table(int(state.range(0))));
    const ExperienceNames n = names();
    for (auto _ : state) {
        QList<ExperienceRow> rows = experienceTotals(recordsOf(records::decodeTable(bytes)), n);
        benchmark::DoNotOptimize(rows);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExperienceTotalsFromTableFile)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_OutputChecks(benchmark::State& state)
{
    OutputCheckInput in;
    in.name = QStringLiteral("山田 太郎");
    in.address = QStringLiteral("東京都千代田区");
    in.nearestStation = QStringLiteral("東京駅");
    in.lastEducation = QStringLiteral("東京大学");
    in.birthDate = QDate(1976, 6, 19);
    // A fixed date keeps the checks' work the same on whatever day the benchmark runs.
    in.today = QDate(2026, 12, 15);
    in.records = recordsOf(table(int(state.range(0))));
    for (auto _ : state) {
        QList<OutputFinding> found = checkBeforeOutput(in);
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OutputChecks)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
