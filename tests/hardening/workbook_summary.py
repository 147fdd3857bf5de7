#!/usr/bin/python3
"""What a large exported workbook holds, read without expanding its merged areas.

usage: workbook_summary.py FILE.xlsx

Prints one JSON object: "breaks", the manual row breaks of the first sheet (counted in its
XML); "cells", how many non-empty cells openpyxl reads from it; "maxRow". Exits 2 when the
file cannot be read.
"""

import json
import re
import sys
import zipfile

import openpyxl


def main(path):
    with zipfile.ZipFile(path) as z:
        sheet = z.read("xl/worksheets/sheet1.xml").decode("utf-8")
    breaks = len(re.findall(r"<brk\b", sheet))
    book = openpyxl.load_workbook(path, read_only=True)
    ws = book.worksheets[0]
    cells = 0
    max_row = 0
    for row in ws.iter_rows(values_only=True):
        max_row += 1
        cells += sum(1 for v in row if v not in (None, ""))
    print(json.dumps({"breaks": breaks, "cells": cells, "maxRow": max_row}))


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Exception as e:  # noqa: BLE001 - any failure to read is the finding
        print("cannot read %s: %s" % (sys.argv[1], e), file=sys.stderr)
        sys.exit(2)
