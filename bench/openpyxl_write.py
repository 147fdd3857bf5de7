#!/usr/bin/python3
"""The skill-sheet workbook written by a Python script with openpyxl: the same cells, merged
areas, borders, patterns, column widths, page breaks, print setup and formula as the
program's export, read from the flat dump of vitaro_bench_driver (bench/driver/ModelDump.h).
openpyxl's fastest way is used (a write-only workbook, one style object per distinct format),
so its figure is a lower bound for such a script.

    openpyxl_write.py DUMP OUT.xlsx

Prints "openpyxl_write MS": the time from the parsed dump to the closed file.
"""
import sys
import time

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Alignment, Border, Color, Font, PatternFill, Side
from openpyxl.utils import get_column_letter
from openpyxl.utils.indexed_list import IndexedList
from openpyxl.worksheet.pagebreak import Break

# libxlsxwriter's border and pattern numbers, as the dump gives them, in openpyxl's words.
BORDER_STYLES = [None, "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                 "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot",
                 "slantDashDot"]
FACE = "游ゴシック"  # the program's standard face
PATTERNS = [None, "solid", "mediumGray", "darkGray", "lightGray", "darkHorizontal",
            "darkVertical", "darkDown", "darkUp", "darkGrid", "darkTrellis", "lightHorizontal",
            "lightVertical", "lightDown", "lightUp", "lightGrid", "lightTrellis", "gray125",
            "gray0625"]
ESCAPES = {"\\": "\\", "t": "\t", "n": "\n", "r": "\r"}


def unescape(text):
    if "\\" not in text:
        return text
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append(ESCAPES.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_dump(path):
    sheet = {"columns": [], "breaks": [], "formats": {}, "merges": [], "rows": {}, "area": None,
             "footer": None}
    with open(path, encoding="utf-8", newline="\n") as f:
        for line in f:
            field = [unescape(x) for x in line.rstrip("\n").split("\t")]
            kind = field[0]
            if kind == "sheet":
                sheet["name"] = field[1]
            elif kind == "col":
                sheet["columns"].append((int(field[1]), int(field[2]), float(field[3]),
                                         field[4] == "1"))
            elif kind == "page":
                sheet["page"] = [int(x) for x in field[1:]]
            elif kind == "footer":
                sheet["footer"] = field[1]
            elif kind == "area":
                sheet["area"] = [int(x) for x in field[1:]]
            elif kind == "break":
                sheet["breaks"].append(int(field[1]))
            elif kind == "fmt":
                sheet["formats"][int(field[1])] = (float(field[2]), field[3] == "1",
                                                   int(field[4]), [int(x) for x in field[5:]])
            elif kind == "merge":
                sheet["merges"].append([int(x) for x in field[1:]])
            elif kind == "cell":
                row, col = int(field[1]), int(field[2])
                sheet["rows"].setdefault(row, []).append((col, int(field[3]), field[4],
                                                          field[5], field[6]))
    return sheet


def side(style, color):
    if style == 0:
        return Side()
    return Side(style=BORDER_STYLES[style], color="%06X" % color if color else Color(auto=True))


def styles(fields):
    size, wrap, pattern, edges = fields
    border = Border(left=side(edges[0], edges[1]), top=side(edges[2], edges[3]),
                    bottom=side(edges[4], edges[5]), right=side(edges[6], edges[7]))
    return {
        "font": Font(name=FACE, family=2, charset=128, size=size if size > 0 else 11),
        "alignment": Alignment(wrap_text=True) if wrap else None,
        "fill": PatternFill(patternType=PATTERNS[pattern]) if pattern else None,
        "border": border,
    }


def stored_width(chars):
    """The width the file stores for a width of one character or more, as libxlsxwriter
    computes it (Calibri 11: 7-pixel digits, 5 pixels of padding); the export uses 2."""
    return int((chars * 7 + 5) / 7 * 256) / 256 if chars >= 1 else chars


def write(sheet, out):
    book = Workbook(write_only=True)
    # The program's standard face, for cells without a format of their own too.
    book._fonts = IndexedList([Font(name=FACE, family=2, charset=128, size=11,
                                    color=Color(theme=1))])
    ws = book.create_sheet(sheet["name"])
    for first, last, width, hidden in sheet["columns"]:
        for col in range(first, last + 1):
            dim = ws.column_dimensions[get_column_letter(col + 1)]
            dim.width = stored_width(width)
            dim.hidden = hidden
    paper, landscape, zoom, wide, tall, center = sheet["page"]
    if paper:
        ws.page_setup.paperSize = paper
    ws.page_setup.orientation = "landscape" if landscape else "portrait"
    if zoom == 0:
        ws.sheet_properties.pageSetUpPr.fitToPage = True
        ws.page_setup.fitToWidth, ws.page_setup.fitToHeight = wide, tall
    elif zoom != 100:
        ws.page_setup.scale = zoom
    ws.print_options.horizontalCentered = bool(center)
    if sheet["footer"]:
        ws.oddFooter.center.text = sheet["footer"]
    if sheet["area"]:
        r1, c1, r2, c2 = sheet["area"]
        ws.print_area = "%s%d:%s%d" % (get_column_letter(c1 + 1), r1 + 1,
                                       get_column_letter(c2 + 1), r2 + 1)
    for row in sheet["breaks"]:
        ws.row_breaks.append(Break(id=row))
    for r1, c1, r2, c2 in sheet["merges"]:
        ws.merged_cells.add("%s%d:%s%d" % (get_column_letter(c1 + 1), r1 + 1,
                                           get_column_letter(c2 + 1), r2 + 1))

    made = {}
    rows = sheet["rows"]
    for r in range(max(rows) + 1 if rows else 0):
        values = []
        for col, fmt, kind, text, result in rows.get(r, ()):
            values.extend([None] * (col - len(values)))
            cell = WriteOnlyCell(ws, value=text if kind in "sf" else None)
            if kind == "s":
                cell.data_type = "s"
            if fmt in sheet["formats"]:
                if fmt not in made:
                    made[fmt] = styles(sheet["formats"][fmt])
                for name, style in made[fmt].items():
                    if style is not None:
                        setattr(cell, name, style)
            values.append(cell)
        ws.append(values)
    book.save(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    sheet = read_dump(argv[1])
    start = time.perf_counter()
    write(sheet, argv[2])
    print("openpyxl_write %.3f" % (1000 * (time.perf_counter() - start)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
