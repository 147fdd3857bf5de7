#!/usr/bin/python3
"""Peak memory of `vitaro --export` (open and export in one process) against the size of the
document, at sizes up to the limits a document may unpack to: 16 MiB for the record table,
2 MiB for a free text, and for the record table also at its limit of 20,000 records. The goal is a peak of at most 64 MiB + 16 x the document's unpacked
size; each row shows the peak, the goal and the exit status (1: the document was refused,
as one whose sheet would pass a worksheet's last row is).

    memory_bench.py VITARO_BINARY [--modes export,pdf,skills,window] [--driver DRIVER]
                    [--limits] [--markdown FILE] [--quick]

Shapes, each grown by repeating one piece in one part of a plain sheet (documents written
with tests/app/export_documents.py, every part stored):
  real records    records of bench/make_sheet.py (Japanese texts, details, roles)
  one-field rows  records of a start date only, "a" CR LF: the most rows for their bytes
  comma rows      rows of 16,383 commas, as wide as a sheet, no field set
  short fields    rows of fourteen one-letter fields
  distinct items  records whose environment and language list items none other names
  text lines      lines of one letter in the work history
  one long text   the self-presentation as one line
--quick stops at 1 MiB; --limits runs only the documents at a limit. Each document goes through
every mode asked (export, pdf and skills, and editor and window when --driver names the
benchmark driver, unless --modes says otherwise); a document is within the goal when
every output's peak is (the editor's is shown, not judged; the totals window, which opens in
the editor, adds at most 16 x the unpacked size to it where the editor alone is over), and its
PDF takes at most three times as long as its export.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
sys.path.insert(0, HERE)
import export_documents as docs  # noqa: E402
import make_sheet  # noqa: E402

KIB = 1024
MIB = 1024 * KIB
TABLE_LIMIT = 16 * MIB
TEXT_LIMIT = 2 * MIB
RECORD_LIMIT = 20000  # rows of the record table a document may hold (document::Limits)


def one_real_record():
    return len(make_sheet.entries(1)["set.csv"])


def real_records(size):
    return make_sheet.entries(max(1, size // one_real_record()))


def repeated(part, piece, extra=None):
    def build(size):
        entries = docs.sheet()
        entries[part] = piece * max(1, size // len(piece))
        entries.update(extra or {})
        return entries
    return build


def distinct_items(size):
    """Records of one period whose environment and language fields list items never seen
    before (x0/x1/…): the most items for their bytes, each a total of its own in --skills."""
    row_bytes = max(64, size // (RECORD_LIMIT - 100))
    rows, n, total = [], 0, 0
    while True:
        fields = []
        for prefix in ("e", "l"):
            items = []
            length = 0
            while length < (row_bytes - 48) // 2:
                items.append("%s%x" % (prefix, n))
                length += len(items[-1]) + 1
                n += 1
            fields.append("/".join(items))
        row = ("2020/01/01/,2021/12/01/,,%s,%s,-1,0,0,0,0,0,0,0,\r\n" % tuple(fields)).encode()
        if total + len(row) > size:
            break
        rows.append(row)
        total += len(row)
    entries = docs.sheet()
    entries["set.csv"] = b"".join(rows)
    entries["count.ini"] = b"%d\r\n" % len(rows)
    return entries


# name, builder, the part's limit, the bytes of one row of a record table (None for a text).
SHAPES = [
    ("real records", real_records, TABLE_LIMIT, one_real_record),
    ("one-field rows", repeated("set.csv", b"a\r\n"), TABLE_LIMIT, lambda: 3),
    ("comma rows", repeated("set.csv", b"," * 16383 + b"\r\n"), TABLE_LIMIT, lambda: 16385),
    ("short fields", repeated("set.csv", b",".join([b"a"] * 14) + b"\r\n"), TABLE_LIMIT,
     lambda: 29),
    ("distinct items", distinct_items, TABLE_LIMIT, None),
    ("text lines", repeated("職歴.txt", b"a\r\n"), TEXT_LIMIT, None),
    ("one long text", repeated("自己紹介.txt", b"a"), TEXT_LIMIT, None),
]


def write(path, entries):
    """The document with every part stored, not compressed: a document may do so, and a part
    of one piece repeated would otherwise be refused for packing too tightly (500:1)."""
    with zipfile.ZipFile(path, "w") as z:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, docs.STAMP)
            info.compress_type = zipfile.ZIP_STORED
            info.flag_bits |= 0x800
            z.writestr(info, data)


def sizes(limit, quick, row=None):
    """Sizes growing fourfold up to the part's limit; for a record table also the most
    records a document may hold, where the costs that grow with records are highest."""
    out, size = [], 64 * KIB
    while size < limit and not (quick and size > MIB):
        out.append(size)
        size *= 4
    if not quick:
        out.append(limit)
    if row is not None and row() * RECORD_LIMIT <= limit:
        out.append(row() * RECORD_LIMIT)
    return sorted(set(out))


def make_document(shape, size, path):
    """Writes the document in a process of its own and returns its unpacked size. A process
    started by exec keeps the peak memory of the one it was forked from, so this one must
    stay small: building the larger documents here would show in every later peak."""
    done = subprocess.run([sys.executable, os.path.abspath(__file__), "--make", shape, str(size),
                           path], check=True, stdout=subprocess.PIPE, text=True)
    return int(done.stdout)


def make_and_print(shape, size, path):
    build = next(b for n, b, _, _ in SHAPES if n == shape)
    entries = build(int(size))
    write(path, entries)
    print(sum(len(v) for v in entries.values()))
    return 0


# What each mode runs: the option and the name of its output file (None: standard output).
# "window": the benchmark driver opens the document in the editor, shows the totals window and
# saves its CSV; "editor": the driver only opens the document, for what the window adds to it
# (bench/driver, given with --driver).
MODES = {"export": ("--export", "out.xlsx"), "pdf": ("--pdf", "out.pdf"), "skills": ("--skills", None),
         "window": ("totals", "out.csv"), "editor": ("open", None)}


def one_run(program, mode, doc, cwd, driver=None):
    option, output = MODES[mode]
    if mode in ("window", "editor"):
        args = [driver, option, doc] + ([os.path.join(cwd, output)] if output else [])
    else:
        args = [program, option, doc] + ([os.path.join(cwd, output)] if output else [])
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    start = time.perf_counter()
    pid = subprocess.Popen(args, cwd=cwd, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).pid
    _, status, usage = os.wait4(pid, 0)
    return (os.waitstatus_to_exitcode(status), time.perf_counter() - start,
            usage.ru_maxrss / 1024.0)  # ru_maxrss is in KiB on Linux


def option(argv, name, default):
    return argv[argv.index(name) + 1] if name in argv else default


def main(argv):
    if len(argv) == 5 and argv[1] == "--make":
        return make_and_print(*argv[2:])
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    markdown = option(argv, "--markdown", None)
    driver = option(argv, "--driver", None)
    modes = option(argv, "--modes",
                   "export,pdf,skills" + (",editor,window" if driver else "")).split(",")
    quick = "--quick" in argv
    at_limits = "--limits" in argv
    rows = []
    failed = 0
    with tempfile.TemporaryDirectory(prefix="vitaro-memory-") as work:
        program = os.path.join(work, "vitaro")
        shutil.copy2(argv[1], program)
        print("%-15s %9s %9s %8s  %s" % ("shape", "part", "unpacked", "goal",
                                          "  ".join("%-24s" % m for m in modes)))
        for name, _, limit, row in SHAPES:
            for size in sizes(limit, quick, row):
                if at_limits and size != limit and not (row and size == row() * RECORD_LIMIT):
                    continue
                doc = os.path.join(work, "doc.vtr")
                unpacked = make_document(name, size, doc)
                goal = 64 + 16 * unpacked / MIB
                runs = {}
                for mode in modes:
                    runs[mode] = one_run(program, mode, doc, work, driver)
                    for _, output in MODES.values():
                        if output and os.path.exists(os.path.join(work, output)):
                            os.remove(os.path.join(work, output))
                # The editor alone is shown for comparison, not held to the goal here. The
                # totals window opens in the editor: it is held to the goal, or where the editor
                # alone already passes it (a memo of 700,000 lines), to adding no more to the
                # editor than the goal's share of the document.
                ok = all(peak <= goal for m, (_, _, peak) in runs.items()
                         if m not in ("editor", "window"))
                if "window" in runs:
                    peak = runs["window"][2]
                    editor = runs.get("editor", (0, 0, 0))[2]
                    ok = ok and (peak <= goal or
                                 (editor > goal and peak - editor <= goal - 64))
                # The PDF of a document takes at most three times its export.
                if "pdf" in runs and "export" in runs and runs["export"][0] == 0:
                    ok = ok and runs["pdf"][1] <= 3 * max(runs["export"][1], 0.1)
                failed += not ok
                rows.append((name, size, unpacked, goal, runs, ok))
                print("%-15s %8.2fM %8.2fM %7.0fM  %s  %s" % (
                    name, size / MIB, unpacked / MIB, goal, "  ".join(
                        "exit %d %6.1f s %6.1f MiB" % runs[m] for m in modes),
                    "yes" if ok else "NO"), flush=True)
    if markdown:
        with open(markdown, "w", encoding="utf-8") as f:
            f.write("| shape | part | unpacked | goal | %s | within |\n" % " | ".join(
                "%s: exit, time, peak" % m for m in modes))
            f.write("|---|--:|--:|--:|%s:-:|\n" % ("--:|" * len(modes)))
            for name, size, unpacked, goal, runs, ok in rows:
                f.write("| %s | %.2f MiB | %.2f MiB | %.0f MiB | %s | %s |\n" % (
                    name, size / MIB, unpacked / MIB, goal, " | ".join(
                        "%d, %.1f s, %.0f MiB" % runs[m] for m in modes),
                    "yes" if ok else "no"))
    print("all within the goal" if failed == 0 else "%d documents over the goal" % failed)
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
