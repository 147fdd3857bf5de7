#!/usr/bin/python3
"""The PDF output side by side with the spreadsheet route, in one run: `vitaro --pdf` against
`vitaro --export` followed by LibreOffice's conversion of the workbook to PDF
(`soffice --headless --convert-to pdf`), on the benchmark sheets (bench/make_sheet.py) of 20,
100 and 1,000 records. Wall time is the median of the runs, memory the peak resident set of
each process (of the larger one for the two-step route). Also how --pdf grows with the record
count: t(1,000) / t(100).

    pdf_bench.py BUILD_DIR [--runs N] [--slow-runs N]

Also the submission layout's PDF (--layout submission) against the existing layout's at 1,000
records.

Goals: --pdf at least 20 times faster than the spreadsheet route at 20 and at 1,000 records;
t(1,000) / t(100) at most 11 (linear); the submission PDF of 1,000 records in at most 1.5 times
the existing layout's time. Each goal is printed with its figure, "met" or "NOT MET".
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import make_sheet  # noqa: E402

SIZES = (20, 100, 1000)


def quiet_env():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def run(argv, cwd):
    """Runs argv to its end: (wall ms, peak MiB)."""
    start = time.monotonic_ns()
    pid = subprocess.Popen(argv, cwd=cwd, env=quiet_env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL).pid
    _, status, usage = os.wait4(pid, 0)
    wall = (time.monotonic_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s failed" % " ".join(argv))
    return wall, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--slow-runs", type=int, default=2)
    args = parser.parse_args()
    soffice = shutil.which("soffice")
    with tempfile.TemporaryDirectory(prefix="vitaro-pdf-bench-") as work:
        vitaro = os.path.join(work, "vitaro")
        shutil.copy2(os.path.join(args.build, "src", "vitaro"), vitaro)
        profile = "file://" + os.path.join(work, "lo-profile")

        def convert(xlsx):
            return [soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile,
                    "--convert-to", "pdf", "--outdir", os.path.join(work, "lo"), xlsx]

        # First runs load the libraries and make LibreOffice's profile: not timed.
        make_sheet.write(os.path.join(work, "warm.vtr"), 1)
        run([vitaro, "--pdf", "warm.vtr", "warm.pdf"], work)
        if soffice:
            run([vitaro, "--export", "warm.vtr", "warm.xlsx"], work)
            run(convert(os.path.join(work, "warm.xlsx")), work)

        print("%8s  %12s %9s  %16s %9s  %8s" % ("records", "--pdf ms", "peak MiB",
                                                 "export+soffice ms", "peak MiB", "speed-up"))
        pdf_ms, speedup = {}, {}
        for n in SIZES:
            doc = "sheet-%d.vtr" % n
            make_sheet.write(os.path.join(work, doc), n)
            results = [run([vitaro, "--pdf", doc, "out-%d.pdf" % n], work)
                       for _ in range(args.runs)]
            pdf_ms[n] = statistics.median(r[0] for r in results)
            pdf_mib = max(r[1] for r in results)
            route, route_mib = float("nan"), float("nan")
            if soffice:
                times, peaks = [], []
                for _ in range(args.slow_runs):
                    t1, m1 = run([vitaro, "--export", doc, "book-%d.xlsx" % n], work)
                    t2, m2 = run(convert(os.path.join(work, "book-%d.xlsx" % n)), work)
                    times.append(t1 + t2)
                    peaks.append(max(m1, m2))
                route, route_mib = statistics.median(times), max(peaks)
            print("%8d  %12.0f %9.1f  %16.0f %9.1f  %7.1fx" % (n, pdf_ms[n], pdf_mib, route,
                                                              route_mib, route / pdf_ms[n]))
            if soffice:
                speedup[n] = route / pdf_ms[n]

        def verdict(ok):
            return "met     " if ok else "NOT MET "

        doc = "sheet-1000.vtr"
        submitted = [run([vitaro, "--pdf", doc, "submission.pdf", "--layout", "submission"], work)
                     for _ in range(args.runs)]
        submission_ms = statistics.median(r[0] for r in submitted)
        print("%8s  %12.0f %9.1f  (submission layout)" % ("1000", submission_ms,
                                                          max(r[1] for r in submitted)))

        growth = pdf_ms[1000] / pdf_ms[100]
        ratio = submission_ms / pdf_ms[1000]
        print(verdict(ratio <= 1.5) + "submission PDF at 1,000 records: %.2fx the existing "
              "layout's (goal at most 1.5x)" % ratio)
        print(verdict(growth <= 11) + "growth of --pdf, t(1000)/t(100): %.1f (goal at most 11)"
              % growth)
        if soffice:
            for n in (20, 1000):
                print(verdict(speedup[n] >= 20) + "--pdf at %s records: %.1fx faster than export "
                      "+ LibreOffice (goal at least 20x)" % (format(n, ","), speedup[n]))
        else:
            print("LibreOffice (soffice) is not installed: the spreadsheet route is not timed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
