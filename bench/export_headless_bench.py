#!/usr/bin/python3
"""Times `vitaro --export` on sheets of 10, 100, 1,000 and 10,000 project records: wall time
and peak memory (maximum resident set) of the child, the best of a few runs, and how both
grow with the record count.

    export_headless_bench.py VITARO_BINARY [RUNS]

Documents are made with tests/app/export_documents.py. The program is copied into a
temporary folder so that its working folder lies there.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
import export_documents as docs  # noqa: E402

SIZES = (10, 100, 1000, 10000)


def one_run(program, doc, out, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    start = time.perf_counter()
    pid = subprocess.Popen([program, "--export", doc, out], cwd=cwd, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).pid
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("export of %s failed" % doc)
    cpu = usage.ru_utime + usage.ru_stime
    return seconds, cpu, usage.ru_maxrss / 1024.0  # ru_maxrss is in KiB on Linux


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    runs = int(argv[2]) if len(argv) == 3 else 3
    with tempfile.TemporaryDirectory(prefix="vitaro-bench-") as work:
        program = os.path.join(work, "vitaro")
        shutil.copy2(argv[1], program)
        print("%8s %10s %10s %12s %10s" % ("records", "seconds", "cpu s", "ms/record",
                                            "peak MiB"))
        rows = []
        for n in SIZES:
            doc = os.path.join(work, "sheet%d.vtr" % n)
            docs.write(doc, docs.sheet([docs.record(i) for i in range(1, n + 1)]))
            best = min(one_run(program, doc, os.path.join(work, "out.xlsx"), work)
                       for _ in range(runs))
            rows.append((n,) + best)
            print("%8d %10.3f %10.3f %12.3f %10.1f" % (n, best[0], best[1], 1000 * best[0] / n,
                                                     best[2]))
        # Growth from one size to the next: a linear cost grows tenfold at most.
        for (n1, t1, _, m1), (n2, t2, _, m2) in zip(rows, rows[1:]):
            print("%d -> %d records: time x%.1f, peak memory x%.1f" % (n1, n2, t2 / t1, m2 / m1))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
