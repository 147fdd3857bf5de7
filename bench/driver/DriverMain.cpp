// The benchmarks' in-process driver: the program's own forms, on the offscreen platform, timed
// around single commands. bench/compare.py runs it once per measurement and reads its lines
// "NAME MS MS ..." from standard output.
//
//   vitaro_bench_driver export DOC.vtr OUT.xlsx RUNS   open DOC, then time the export command
//   vitaro_bench_driver document DOC.vtr OUT.vtr RUNS  time the open and the save commands
//   vitaro_bench_driver dump DOC.vtr OUT.dump          the exported sheet as ModelDump.h says
//   vitaro_bench_driver open DOC.vtr                   open DOC in the editor, time it
//   vitaro_bench_driver totals DOC.vtr OUT.csv         open DOC, time the totals window's
//                                                      opening and its 「CSVで保存」
//   vitaro_bench_driver startup SPAWN_NS [DOC.vtr]     start-up to the first painted window;
//                                                      SPAWN_NS: CLOCK_MONOTONIC at the spawn

#include "ModelDump.h"
#include "app/CommandLine.h"
#include "ScriptedDialogs.h"
#include "app/ConsoleReport.h"
#include "app/HeadlessSheet.h"
#include "app/Program.h"
#include "app/VitaroApp.h"
#include "editor/SkillTotalsWindow.h"
#include "editor/TForm1.h"
#include "service/CommandBoundary.h"
#include "export/SkillSheetExport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

#include <sys/stat.h>

using namespace vitaro;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void report(const char* name, const std::vector<double>& ms)
{
    std::printf("%s", name);
    for (double v : ms)
        std::printf(" %.3f", v);
    std::printf("\n");
    std::fflush(stdout);
}

// The forms of one run in a folder of their own; messages are kept unread, error reports
// are kept.
struct Run {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Forms forms{dialogs, dir.path()};
    TForm1& main = forms.form1();

    ~Run()
    {
        command([this] { main.FormClose(); });
    }

    // Runs a command; false (with its error on standard error) when it failed.
    bool command(const std::function<void()>& fn)
    {
        const auto before = dialogs.errors().size();
        const bool ok = runCommand(dialogs, fn) && dialogs.errors().size() == before;
        if (!ok)
            std::fprintf(stderr, "command failed: %s\n",
                         dialogs.errors().value(dialogs.errors().size() - 1).toLocal8Bit().data());
        return ok;
    }

    bool open(const QString& doc)
    {
        dialogs.answerOpen(QFileInfo(doc).absoluteFilePath());
        return command([this] { main.Button5Click(); });
    }
    // Saves or exports to out. The file a run before wrote is replaced as a user replaces it:
    // the question before replacing it is answered はい (unanswered, it is いいえ, and the
    // command would write nothing and take no time). False unless a new file stands at out.
    bool save(const QString& out, void (TForm1::*handler)())
    {
        const QString path = QFileInfo(out).absoluteFilePath();
        const QByteArray native = QFile::encodeName(path);
        struct stat before{};
        const bool existed = ::stat(native.constData(), &before) == 0;
        dialogs.answerSave(path);
        if (existed)
            dialogs.answerYesNo(true);
        if (!command([this, handler] { (main.*handler)(); }))
            return false;
        struct stat after{};
        if (::stat(native.constData(), &after) != 0 || (existed && after.st_ino == before.st_ino)) {
            std::fprintf(stderr, "nothing was written to %s\n", native.constData());
            return false;
        }
        return true;
    }
};

// Times fn runs times; false as soon as one run fails.
bool timed(int runs, std::vector<double>& ms, const std::function<bool()>& fn)
{
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        if (!fn())
            return false;
        ms.push_back(msSince(start));
    }
    return true;
}

int exportMode(const QString& doc, const QString& out, int runs)
{
    Run run;
    run.command([&run] { run.main.FormShow(); });
    if (!run.open(doc))
        return 1;
    std::vector<double> ms;
    if (!timed(runs, ms, [&] { return run.save(out, &TForm1::Button3Click); }))
        return 1;
    report("export", ms);
    return 0;
}

int documentMode(const QString& doc, const QString& out, int runs)
{
    Run run;
    run.command([&run] { run.main.FormShow(); });
    std::vector<double> opened, saved;
    if (!timed(runs, opened, [&] { return run.open(doc); }))
        return 1;
    if (!timed(runs, saved, [&] { return run.save(out, &TForm1::Button2Click); }))
        return 1;
    report("open", opened);
    report("save", saved);
    return 0;
}

int openMode(const QString& doc)
{
    Run run;
    run.command([&run] { run.main.FormShow(); });
    std::vector<double> opened;
    if (!timed(1, opened, [&] { return run.open(doc); }))
        return 1;
    QCoreApplication::processEvents(); // painted once
    report("open", opened);
    return 0;
}

int totalsMode(const QString& doc, const QString& out)
{
    Run run;
    run.command([&run] { run.main.FormShow(); });
    if (!run.open(doc))
        return 1;
    std::vector<double> shown, saved;
    if (!timed(1, shown, [&] { return run.command([&run] { run.main.SkillTotalsClick(); }); }))
        return 1;
    auto* window = run.main.findChild<SkillTotalsWindow*>();
    if (!window)
        return 1;
    QCoreApplication::processEvents(); // painted once
    run.dialogs.answerSave(QFileInfo(out).absoluteFilePath());
    const auto told = run.dialogs.messages().size(); // a failed save is told in a message
    if (!timed(1, saved, [&] { return run.command([window] { window->saveCsv(); }); }) ||
        run.dialogs.messages().size() != told)
        return 1;
    report("totals", shown);
    report("csv", saved);
    return 0;
}

// The document opened into the sheet model and laid out as the export lays it out.
int dumpMode(const QString& doc, const QString& out)
{
    QTemporaryDir dir;
    ConsoleReport report;
    HeadlessSheet sheet(dir.path(), report);
    if (!sheet.open(doc))
        return 1;
    sheetexport::ExportBook book;
    int count = 0;
    if (!report.run([&] {
            sheetexport::finishExport(
                book, sheetexport::buildSkillSheet(book, sheet.sheet(), sheet.records().all(), count),
                dir.filePath(QStringLiteral("dump.xlsx")));
        }))
        return 1;
    return bench::writeModelDump(*book.setWorkSheet, out) ? 0 : 1;
}

// Stops the event loop once the watched window has been painted for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the paint has finished and the window content is there.
            QTimer::singleShot(0, this, done_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> done_;
    bool seen_ = false;
};

int startupMode(std::int64_t spawnNs, const QString& doc, Clock::time_point mainEntry)
{
    Run run;
    CommandLine line;
    if (!doc.isEmpty()) {
        line.action = CommandLine::Action::Open;
        line.files = {doc};
    }
    double sinceSpawn = 0, sinceMain = 0;
    FirstPaint probe([&] {
        sinceSpawn = double(monotonicNs() - spawnNs) / 1e6;
        sinceMain = msSince(mainEntry);
        QCoreApplication::quit();
    });
    run.main.installEventFilter(&probe);
    showEditor(run.main, run.dialogs, line);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    if (QApplication::exec() != 0 || !run.dialogs.errors().isEmpty())
        return 1;
    run.main.removeEventFilter(&probe);
    report("startup", {sinceSpawn});
    report("startup_in_process", {sinceMain});
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: vitaro_bench_driver export DOC OUT RUNS | document DOC OUT RUNS"
                         " | dump DOC OUT | open DOC | totals DOC OUT | startup SPAWN_NS [DOC]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const auto mainEntry = Clock::now();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"export" && args.size() == 4)
        return exportMode(args[1], args[2], args[3].toInt());
    if (mode == u"document" && args.size() == 4)
        return documentMode(args[1], args[2], args[3].toInt());
    if (mode == u"open" && args.size() == 2)
        return openMode(args[1]);
    if (mode == u"totals" && args.size() == 3)
        return totalsMode(args[1], args[2]);
    if (mode == u"dump" && args.size() == 3)
        return dumpMode(args[1], args[2]);
    if (mode == u"startup" && (args.size() == 2 || args.size() == 3))
        return startupMode(args[1].toLongLong(), args.value(2), mainEntry);
    return usage();
}
