#!/usr/bin/python3
"""The import from a workbook: `vitaro --import` of the program's own exported workbooks
(bench/make_sheet.py sheets of 100, 1,000 and 10,000 records, exported with `vitaro --export`),
its wall time (median of the runs) and its peak resident memory, against the reader's bound
of 64 MiB + 16 times the unpacked size of the workbook's parts.

    import_bench.py BUILD_DIR [--runs N]

Goal: the peak memory of every import within that bound. Printed with its figure, "met" or
"NOT MET".
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import make_sheet  # noqa: E402
from pdf_bench import run  # noqa: E402

SIZES = (100, 1000, 10000)
MIB = 1024.0 * 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    met = True
    with tempfile.TemporaryDirectory(prefix="vitaro-import-bench-") as work:
        vitaro = os.path.join(work, "vitaro")
        shutil.copy2(os.path.join(args.build, "src", "vitaro"), vitaro)
        print("%8s  %10s  %12s  %9s  %9s" % ("records", "--import ms", "unpacked MiB",
                                             "peak MiB", "bound MiB"))
        for n in SIZES:
            doc, book = "sheet-%d.vtr" % n, "book-%d.xlsx" % n
            make_sheet.write(os.path.join(work, doc), n)
            run([vitaro, "--export", doc, book], work)
            with zipfile.ZipFile(os.path.join(work, book)) as z:
                unpacked = sum(info.file_size for info in z.infolist()) / MIB
            results = []
            for k in range(args.runs):
                out = os.path.join(work, "back-%d-%d.vtr" % (n, k))
                results.append(run([vitaro, "--import", book, out], work))
            wall = statistics.median(r[0] for r in results)
            peak = max(r[1] for r in results)
            bound = 64 + 16 * unpacked
            met = met and peak <= bound
            print("%8d  %10.0f  %12.1f  %9.1f  %9.1f" % (n, wall, unpacked, peak, bound))
    print(("met     " if met else "NOT MET ") +
          "peak memory of --import within 64 MiB + 16 x the workbook's unpacked size")
    return 0


if __name__ == "__main__":
    sys.exit(main())
