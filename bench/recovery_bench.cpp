// The longest stall of the window's event loop while a user types into a sheet of 1,000
// project records, with recovery copies kept and without. Goal with recovery on: under 16 ms
// (one frame at 60 Hz): the copy is packed and written off the window's thread, and what
// stays on it (the comparison with the saved state, the snapshot of the controls and the
// working files) is small. A key is typed into the work history every 60 ms for 15 s, so
// several copies are written; a 1 ms heartbeat timer measures the gaps in the loop.
// capture_ms is the longest of 20 reads of the sheet (controls, working files, fingerprint):
// what each comparison and each copy cost the window's thread.

#include "BenchTable.h"
#include "app/VitaroApp.h"
#include "editor/RecoveryKeeper.h"
#include "editor/SheetChanges.h"
#include "editor/TForm1.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace vitaro;

namespace {

constexpr int kTypingMs = 15000;
constexpr int kKeyEveryMs = 60;
// The first keys lay the text field out and paint it for the first time (some 15 to 20 ms,
// with or without recovery): not counted.
constexpr qint64 kWarmUpNs = 500'000'000;

void typeKey(QWidget* field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("あ"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("あ"));
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
}

void typing(benchmark::State& state, bool recovery)
{
    const int records = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        auto forms = std::make_unique<Forms>(dialogs, dir.path());
        TForm1& f = forms->form1();
        if (recovery)
            f.enableRecovery(dir.path() + QStringLiteral("/recovery"));
        f.show(); // the first show runs New
        bench::writeTable(f.AppDir, records);
        // What a copy and each comparison take on the window's thread: reading the controls
        // and the working files, and the fingerprint.
        QElapsedTimer captureClock;
        qint64 capture = 0;
        for (int i = 0; i < 20; ++i) {
            captureClock.start();
            benchmark::DoNotOptimize(captureSheet(f).fingerprint);
            capture = std::max(capture, captureClock.nsecsElapsed());
        }
        int copies = 0;
        if (recovery)
            QObject::connect(f.recovery(), &RecoveryKeeper::copyWritten, [&copies] { ++copies; });

        QElapsedTimer clock;
        qint64 last = 0;
        qint64 worst = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(1);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (now > kWarmUpNs)
                worst = std::max(worst, now - last);
            last = now;
        });
        QTimer keys;
        keys.setInterval(kKeyEveryMs);
        QObject::connect(&keys, &QTimer::timeout, [&f] { typeKey(f.Memo5); });
        QEventLoop loop;
        QTimer::singleShot(kTypingMs, &loop, &QEventLoop::quit);
        clock.start();
        beat.start();
        keys.start();
        loop.exec();
        keys.stop();
        beat.stop();

        // The beat's own interval is no stall.
        const double stallMs = double(std::max<qint64>(0, worst - 1000000)) / 1e6;
        state.SetIterationTime(double(kTypingMs) / 1000.0);
        state.counters["max_stall_ms"] = stallMs;
        state.counters["copies"] = copies;
        state.counters["capture_ms"] = double(capture) / 1e6;
        state.counters["keys"] = double(kTypingMs / kKeyEveryMs);
        dialogs.answerQuestion(Answer::No);
        f.close();
    }
}

BENCHMARK_CAPTURE(typing, RecoveryOn, true)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typing, RecoveryOff, false)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
