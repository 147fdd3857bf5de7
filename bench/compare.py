#!/usr/bin/python3
"""Vitaro against the other ways of doing its work, side by side in one run, on skill sheets
of 10, 100, 1,000 and 10,000 project records (bench/make_sheet.py):

  vitaro --export           the whole program, as a user runs it without a window
  export command            the export alone, inside the program (vitaro_bench_driver)
  libxlsxwriter floor       the same workbook written in C with the library alone
                            (bench/floor/xlsx_floor.c): whole process, and the write alone
  openpyxl                  the same workbook written by a Python script (write-only mode):
                            whole process, and the write alone
  LibreOffice               soffice --headless --convert-to xlsx of the exported workbook
  open / save .vtr          the open and save commands, inside the program; saving against
                            its floor: the same entries written with minizip alone, the file
                            synced, renamed and its folder synced (bench/floor/zip_floor.c)
  record commands           through the window, from bench/record_commands_bench (also at
                            20,000 records, for the goals)
  start-up                  from the spawn to the first painted window, with the document
                            named on the command line (and once with a new sheet)
  headless runs             vitaro --version, and --export, --skills and --pdf of 20 records

Every time is the median of several runs (whole processes are started again each run);
memory is the peak resident set of the process (getrusage of the waited child). Each
figure's ratio is against `vitaro --export` of the same size in the same run, and the last
columns give how it grows from 100 to 1,000 and from 1,000 to 10,000 records (10 is linear).

    compare.py BUILD_DIR [--sizes 10,100,1000,10000] [--runs 5] [--slow-runs 3]
               [--large-slow-runs 1] [--markdown FILE] [--json FILE]

BUILD_DIR is a build configured with -DVITARO_BUILD_BENCH=ON. --slow-runs is for openpyxl and
LibreOffice, --large-slow-runs for them at 10,000 records, where one run takes minutes.

Under the table, each goal with its measured figure, "met" or "NOT MET"; the PDF's goals are
pdf_bench.py's, which run_all.sh runs after this.
"""
import argparse
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import make_sheet  # noqa: E402

PYTHON = "/usr/bin/python3"
FACTS = os.path.join(ROOT, "tests", "support", "xlsx_facts.py")
RECORD_COMMANDS = [("Append", "record: append at the end"), ("InsertTop", "record: insert at 1"),
                   ("Overwrite", "record: overwrite"), ("Delete", "record: delete at 1")]


class Failure(Exception):
    pass


def quiet_env():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def run(argv, cwd=None, env=None, spawn_arg=False):
    """Runs argv to its end: (wall ms, peak MiB, standard output). With spawn_arg, the
    CLOCK_MONOTONIC time of the spawn in nanoseconds is appended to the arguments."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start_ns = time.monotonic_ns()
        args = list(argv)
        if spawn_arg:
            args.insert(2, str(start_ns))
        pid = subprocess.Popen(args, cwd=cwd, env=env or quiet_env(), stdout=out,
                               stderr=err, stdin=subprocess.DEVNULL).pid
        _, status, usage = os.wait4(pid, 0)
        wall = (time.monotonic_ns() - start_ns) / 1e6
        out.seek(0)
        err.seek(0)
        text = out.read().decode("utf-8", "replace")
        if os.waitstatus_to_exitcode(status) != 0:
            raise Failure("%s failed:\n%s%s" % (" ".join(argv), text,
                                                err.read().decode("utf-8", "replace")[-2000:]))
        return wall, usage.ru_maxrss / 1024.0, text


def figures(text, name):
    """The numbers of the output line that starts with name."""
    for line in text.splitlines():
        parts = line.split()
        if parts and parts[0] == name:
            return [float(x) for x in parts[1:]]
    raise Failure("no %r in the output:\n%s" % (name, text))


class Measure:
    """One row of the table: per size, a median time in ms and a peak memory in MiB."""

    def __init__(self, key, label):
        self.key, self.label = key, label
        self.ms, self.mib, self.runs = {}, {}, {}

    def put(self, n, times, mib):
        self.ms[n] = statistics.median(times)
        self.mib[n] = mib
        self.runs[n] = len(times)


class Bench:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.sizes = [int(s) for s in args.sizes.split(",")]
        self.rows = {}
        self.order = []
        self.work = tempfile.mkdtemp(prefix="vitaro-compare-")
        # The program makes its working folder beside itself: a copy of it lives here.
        self.vitaro = os.path.join(self.work, "vitaro")
        shutil.copy2(os.path.join(self.build, "src", "vitaro"), self.vitaro)
        self.driver = os.path.join(self.build, "bench", "vitaro_bench_driver")
        self.floor = os.path.join(self.build, "bench", "xlsx_floor")
        self.zip_floor = os.path.join(self.build, "bench", "zip_floor")
        self.headless = {}
        self.records = os.path.join(self.build, "bench", "record_commands_bench")
        self.profile = os.path.join(self.work, "lo-profile")

    def row(self, key, label):
        if key not in self.rows:
            self.rows[key] = Measure(key, label)
            self.order.append(key)
        return self.rows[key]

    def path(self, name):
        return os.path.join(self.work, name)

    def repeat(self, runs, argv, **kw):
        results = [run(argv, **kw) for _ in range(runs)]
        return [r[0] for r in results], max(r[1] for r in results), results[-1][2]

    def slow_runs(self, n):
        return self.args.large_slow_runs if n >= 10000 else self.args.slow_runs

    def soffice(self, source, outdir):
        return ["soffice", "--headless", "--norestore",
                "-env:UserInstallation=file://" + self.profile, "--convert-to", "xlsx",
                "--outdir", outdir, source]

    def warm_up(self):
        """First runs load the libraries from disk and make LibreOffice's profile: not timed."""
        doc = self.path("warm.vtr")
        make_sheet.write(doc, 1)
        run([self.vitaro, "--export", doc, self.path("warm.xlsx")], cwd=self.work)
        if shutil.which("soffice"):
            os.makedirs(self.path("lo-warm"), exist_ok=True)
            run(self.soffice(self.path("warm.xlsx"), self.path("lo-warm")))
        run([PYTHON, "-c", "import openpyxl"])

    def size(self, n):
        r = self.args.runs
        doc, out = self.path("sheet-%d.vtr" % n), self.path("vitaro-%d.xlsx" % n)
        dump = self.path("sheet-%d.dump" % n)
        make_sheet.write(doc, n)
        run([self.driver, "dump", doc, dump])
        say("%d records:" % n)

        times, mib, _ = self.repeat(r, [self.vitaro, "--export", doc, out], cwd=self.work)
        self.row("vitaro", "vitaro --export (process)").put(n, times, mib)
        _, mib, text = run([self.driver, "export", doc, self.path("step.xlsx"), str(r)])
        self.row("step", "  export command alone").put(n, figures(text, "export"), mib)

        floor_out = self.path("floor-%d.xlsx" % n)
        times, mib, _ = self.repeat(r, [self.floor, dump, floor_out, "1"])
        self.row("floor", "libxlsxwriter floor (process)").put(n, times, mib)
        _, mib, text = run([self.floor, dump, floor_out, str(r)])
        self.row("floor_write", "  floor: write alone").put(n, figures(text, "floor_write"), mib)

        py_out = self.path("openpyxl-%d.xlsx" % n)
        times, mib, _ = [], 0, None
        writes = []
        for _ in range(self.slow_runs(n)):
            wall, peak, text = run([PYTHON, os.path.join(HERE, "openpyxl_write.py"), dump,
                                    py_out])
            times.append(wall)
            writes += figures(text, "openpyxl_write")
            mib = max(mib, peak)
        self.row("openpyxl", "openpyxl script (process)").put(n, times, mib)
        self.row("openpyxl_write", "  openpyxl: write alone").put(n, writes, mib)

        if shutil.which("soffice"):
            lo_in = self.path("lo-in-%d.xlsx" % n)
            shutil.copy2(out, lo_in)
            outdir = self.path("lo-out")
            os.makedirs(outdir, exist_ok=True)
            times, mib, _ = self.repeat(self.slow_runs(n), self.soffice(lo_in, outdir))
            self.row("libreoffice", "LibreOffice --convert-to xlsx").put(n, times, mib)

        _, mib, text = run([self.driver, "document", doc, self.path("saved.vtr"), str(r)])
        self.row("open", "open .vtr (command)").put(n, figures(text, "open"), mib)
        self.row("save", "save .vtr (command)").put(n, figures(text, "save"), mib)
        _, mib, text = run([self.zip_floor, self.path("saved.vtr"), self.path("floor.vtr"),
                            str(r)])
        self.row("save_floor", "  ZIP + fsync floor of saving").put(
            n, figures(text, "zip_floor"), mib)

        self.record_commands(n)

        startups = [run([self.driver, "startup", doc], spawn_arg=True) for _ in range(r)]
        self.row("startup_doc", "start-up with DOC, first paint").put(
            n, [figures(s[2], "startup")[0] for s in startups], max(s[1] for s in startups))

        if n == min(self.sizes):
            self.check_same_workbook(out, floor_out, py_out)

    def record_commands(self, n):
        json_out = self.path("records.json")
        _, mib, _ = run([self.records, "--benchmark_filter=^Window/.*/%d$" % n,
                         "--benchmark_min_time=0.2", "--benchmark_out_format=json",
                         "--benchmark_out=" + json_out])
        with open(json_out) as f:
            results = json.load(f)["benchmarks"]
        for command, label in RECORD_COMMANDS:
            name = "Window/%s/%d" % (command, n)
            found = [b for b in results if b["name"] == name]
            if not found:
                raise Failure("no %s in the record benchmark" % name)
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[found[0]["time_unit"]]
            m = self.row("rec_" + command, label)
            m.put(n, [found[0]["real_time"] * scale], mib)
            m.runs[n] = found[0]["iterations"]  # the mean of that many commands

    def headless_runs(self, n=20, runs=15):
        """Median wall times of the runs without a window, against vitaro --version."""
        doc = self.path("headless-%d.vtr" % n)
        make_sheet.write(doc, n)
        commands = [("version", ["--version"]),
                    ("export", ["--export", doc, self.path("headless.xlsx")]),
                    ("skills", ["--skills", doc]),
                    ("pdf", ["--pdf", doc, self.path("headless.pdf")])]
        for key, args in commands:
            self.headless[key] = statistics.median(
                self.repeat(runs, [self.vitaro] + args, cwd=self.work)[0])

    def startup_empty(self):
        startups = [run([self.driver, "startup"], spawn_arg=True) for _ in range(self.args.runs)]
        m = self.row("startup", "start-up, new sheet, first paint")
        m.put(self.sizes[0], [figures(s[2], "startup")[0] for s in startups],
              max(s[1] for s in startups))

    def check_same_workbook(self, *paths):
        """The floor and the openpyxl script must write what the program writes."""
        def facts(path):
            text = run([PYTHON, FACTS, path])[2]
            data = json.loads(text)
            for cell in data["cells"].values():
                cell.pop("cached", None)  # openpyxl stores no formula results
            return data
        first = facts(paths[0])
        for other in paths[1:]:
            if facts(other) != first:
                raise Failure("%s is not the workbook %s is" % (other, paths[0]))
        say("  the floor and openpyxl write the same workbook as the program")


def say(text):
    print(text, file=sys.stderr, flush=True)


# ---- report ---------------------------------------------------------------------------------

def fmt_ms(ms):
    if ms >= 10000:
        return "%.1f s" % (ms / 1000)
    if ms >= 100:
        return "%.0f ms" % ms
    return "%.1f ms" % ms


def growth(m, a, b):
    if a in m.ms and b in m.ms and m.ms[a] > 0:
        return "×%.1f" % (m.ms[b] / m.ms[a])
    return ""


def table(bench):
    ref = bench.rows["vitaro"]
    head = ["", *["%s records" % format(n, ",") for n in bench.sizes], "1,000/100",
            "10,000/1,000"]
    body = []
    for key in bench.order:
        m = bench.rows[key]
        cells = []
        for n in bench.sizes:
            if n not in m.ms:
                cells.append("")
                continue
            text = "%s ×%.2f %.0f MiB" % (fmt_ms(m.ms[n]), m.ms[n] / ref.ms[n], m.mib[n])
            if m.runs[n] == 1:
                text += " (1 run)"
            cells.append(text)
        body.append([m.label, *cells, growth(m, 100, 1000), growth(m, 1000, 10000)])
    return head, body


def print_table(head, body):
    widths = [max(len(r[i]) for r in [head] + body) for i in range(len(head))]
    for r in [head] + body:
        print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in
                        enumerate(zip(r, widths))))


def markdown(head, body):
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join(["---"] + ["--:"] * (len(head) - 1))
             + "|"]
    for r in body:
        lines.append("| " + " | ".join([r[0].strip()] + r[1:]) + " |")
    return "\n".join(lines)


def targets(bench, n=1000):
    rows = bench.rows
    if n not in rows["vitaro"].ms:
        return []
    ref = rows["vitaro"].ms[n]
    out = []

    def line(ok, text):
        out.append(("met     " if ok else "NOT MET ") + text)

    export, floor = rows["vitaro"].ms[n], rows["floor"].ms[n]
    line(export <= 1.15 * floor, "export at %s records: vitaro --export %s, %.2f× the floor's "
         "process %s (goal at most 1.15×)" % (format(n, ","), fmt_ms(export), export / floor,
                                              fmt_ms(floor)))
    step, floor_write = rows["step"].ms[n], rows["floor_write"].ms[n]
    line(step <= 1.5 * floor_write, "export command %.2f× the floor's write (goal at most 1.5×); "
         "its own share %s against half the floor %s" % (
             step / floor_write, fmt_ms(step - floor_write), fmt_ms(floor_write / 2)))
    save, save_floor = rows["save"].ms[n], rows["save_floor"].ms[n]
    line(save <= 2 * save_floor, "save at %s records: %s, %.2f× the ZIP + fsync floor %s "
         "(goal at most 2×)" % (format(n, ","), fmt_ms(save), save / save_floor,
                                fmt_ms(save_floor)))
    if "startup" in rows:
        empty = rows["startup"].ms[bench.sizes[0]]
        line(empty <= 100, "start-up to first paint, new sheet: %s (goal at most 100 ms)"
             % fmt_ms(empty))
    if n in rows["startup_doc"].ms:
        out.append("        start-up to first paint with %s records: %s"
                   % (format(n, ","), fmt_ms(rows["startup_doc"].ms[n])))
    if bench.headless:
        version = bench.headless["version"]
        for key, label, factor in (("export", "--export", 2), ("skills", "--skills", 2),
                                   ("pdf", "--pdf", 3)):
            t = bench.headless[key]
            line(t <= factor * version, "%s of 20 records: %s, %.1f× vitaro --version %s "
                 "(goal at most %d×)" % (label, fmt_ms(t), t / version, fmt_ms(version), factor))
    for size, goal in ((10000, 20), (20000, 40)):
        for command, label in RECORD_COMMANDS:
            m = rows.get("rec_" + command)
            if m and size in m.ms:
                line(m.ms[size] <= goal, "%s at %s records: %s (goal at most %d ms)"
                     % (label, format(size, ","), fmt_ms(m.ms[size]), goal))
    if n in rows["openpyxl"].ms:
        ratio = rows["openpyxl"].ms[n] / ref
        line(ratio >= 10, "openpyxl takes %.1f× as long as vitaro --export (goal 10×)" % ratio)
    if "libreoffice" in rows and n in rows["libreoffice"].ms:
        ratio = rows["libreoffice"].ms[n] / ref
        line(ratio >= 50, "LibreOffice takes %.1f× as long as vitaro --export (goal 50×)" % ratio)
        out.append("        even the floor's write alone is only %.1f× faster than LibreOffice: "
                   "the most a program writing with libxlsxwriter can reach"
                   % (rows["libreoffice"].ms[n] / rows["floor_write"].ms[n]))
    worst = []
    others = ("floor", "floor_write", "openpyxl", "openpyxl_write", "libreoffice", "save_floor")
    for key in bench.order:
        if key in others:
            continue  # the growth goal is the program's own
        m = rows[key]
        for a, b in ((100, 1000), (1000, 10000)):
            if a in m.ms and b in m.ms:
                worst.append((m.ms[b] / m.ms[a], m.label.strip(), a, b))
    if worst:
        g, label, a, b = max(worst)
        line(g <= 12, "largest growth for ten times the records: ×%.1f (%s, %d to %d)"
             % (g, label, a, b))
    return out


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            cpu = re.search(r"model name\s*:\s*(.*)", f.read()).group(1).strip()
    except (OSError, AttributeError):
        pass
    with open("/proc/meminfo") as f:
        mem = int(re.search(r"MemTotal:\s*(\d+)", f.read()).group(1)) / 1024 / 1024
    distro = platform.platform()
    try:
        with open("/etc/os-release") as f:
            distro = re.search(r'PRETTY_NAME="(.*)"', f.read()).group(1)
    except (OSError, AttributeError):
        pass
    return "%s, %d cores, %.0f GiB, %s, load average %.1f" % (
        cpu, os.cpu_count(), mem, distro, os.getloadavg()[0])


def versions():
    def out(argv):
        try:
            return subprocess.run(argv, capture_output=True, text=True, timeout=60).stdout.strip()
        except (OSError, subprocess.SubprocessError):
            return "?"
    lo = out(["soffice", "--version"]).split(" (")[0] if shutil.which("soffice") else "absent"
    return "libxlsxwriter %s, openpyxl %s, %s, Python %s" % (
        out(["dpkg-query", "-W", "-f=${Version}", "libxlsxwriter-dev"]),
        out([PYTHON, "-c", "import openpyxl; print(openpyxl.__version__)"]), lo,
        out([PYTHON, "-c", "import platform; print(platform.python_version())"]))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("build")
    p.add_argument("--sizes", default="10,100,1000,10000")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--slow-runs", type=int, default=3)
    p.add_argument("--large-slow-runs", type=int, default=1)
    p.add_argument("--markdown")
    p.add_argument("--json")
    args = p.parse_args(argv[1:])
    bench = Bench(args)
    started = machine()
    try:
        bench.warm_up()
        for n in bench.sizes:
            bench.size(n)
        if 10000 in bench.sizes:
            bench.record_commands(20000)  # the goals' second size; no column of its own
        bench.startup_empty()
        bench.headless_runs()
    except Failure as error:
        print("benchmark failed: %s" % error, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(bench.work, ignore_errors=True)

    head, body = table(bench)
    notes = targets(bench)
    print("Machine: %s (at the start; %.1f at the end)" % (started, os.getloadavg()[0]))
    print("Tools: %s" % versions())
    print("Times are medians of %d runs (openpyxl and LibreOffice: %d, at 10,000 records %d); "
          "×N is the time against vitaro --export of the same size."
          % (args.runs, args.slow_runs, args.large_slow_runs))
    print()
    print_table(head, body)
    print()
    for text in notes:
        print(text)
    if args.markdown:
        with open(args.markdown, "w", encoding="utf-8") as f:
            f.write("Machine: %s. Tools: %s.\n\n%s\n\n%s\n" % (
                started, versions(), markdown(head, body),
                "\n".join("- " + t for t in notes)))
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({k: {"ms": m.ms, "mib": m.mib, "runs": m.runs}
                       for k, m in bench.rows.items()}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
