#!/usr/bin/python3
"""Facts of one worksheet of an .xlsx file, read with openpyxl, printed as JSON.

usage: xlsx_facts.py FILE.xlsx [SHEET]

Describes the sheet named SHEET, or the first sheet. Prints one JSON object (UTF-8, keys
sorted) and exits 0; exits 2 when the file cannot be read or the sheet does not exist.

  "sheets":  every sheet name of the workbook, in order
  "sheet":   the name of the sheet described
  "cells":   {"B3": {"type": "s", "value": "text"}, ...} for every non-empty cell.
             type is openpyxl's data type: "s" text, "f" formula, "n" number, "b" boolean.
             A formula's value is its text with the leading "=", and it also has "cached":
             the result stored in the file (from a second load with data_only=True), or null.
             Texts are given as a spreadsheet shows them: the format's _xHHHH_ escapes are
             decoded (exact for inline strings, which is what the engine writes).
  "merged":  ["Z3:AA3", ...], sorted
  "borders": {"B3": {"left": {"style": "thick", "color": "auto"}, ...}, ...} for cells with
             at least one edge; only edges with a style appear. color is "auto", "RRGGBB",
             "indexed:N", "theme:N", or null when the file gives none.
  "fills":   {"B42": "gray0625", ...} the patternType of cells whose fill is not "none"
  "fonts":   {"L1": 20.0, ...} the font size of cells whose size differs from the
             workbook's standard font
  "faces":   ["游ゴシック"] the font names of the standard font and of every non-empty
             cell, sorted
  "wrap":    ["B20", ...] cells with wrap text on, sorted
  "widths":  {"A": {"width": 2.7109375, "chars": 2.0, "hidden": false}, ...} columns with a
             width of their own: the stored width and the width in characters a spreadsheet
             shows for it (Calibri 11: 7-pixel digits, 5 pixels of padding)
  "breaks":  [82, ...] manual row breaks, each as the 1-based row the break lies above
  "print":   {"paperSize": 9 or null, "orientation": "portrait"|"landscape"|null,
              "scale": 100 or null, "fitToPage": bool, "fitToWidth": n, "fitToHeight": n,
              "printArea": "A1:AE120" or null, "centered": bool, "footer": "&P / &N" or null};
             "centered" is horizontal
             centring on the page; fitToWidth and fitToHeight not in the file
             are given as the format's default, 1 (0 means "as many pages as needed")
  "maxRow", "maxColumn": openpyxl's extent of the sheet
"""

import json
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter

ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def decoded(text):
    if not isinstance(text, str):
        return text
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def color_fact(color):
    if color is None:
        return None
    if color.type == "auto":
        return "auto"
    if color.type == "rgb" and isinstance(color.rgb, str):
        return color.rgb[-6:].upper()
    if color.type == "indexed":
        return "indexed:%d" % color.indexed
    if color.type == "theme":
        return "theme:%d" % color.theme
    return None


def chars_of(width):
    # The width a spreadsheet shows for a stored column width, for 7-pixel digits.
    if width is None:
        return None
    pixels = int(width * 7 + 0.5)
    if pixels < 12:
        return round(pixels / 12.0, 2)
    return round((pixels - 5) / 7.0, 2)


def face_facts(ws):
    fonts_of_book = getattr(ws.parent, "_fonts", None)
    faces = {fonts_of_book[0].name} if fonts_of_book else set()
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is not None and cell.value != "" and cell.font is not None:
                faces.add(cell.font.name)
    return sorted(f for f in faces if f)


def cell_facts(ws, cached_ws):
    cells, borders, fills, fonts, wrap = {}, {}, {}, {}, []
    standard_size = None
    fonts_of_book = getattr(ws.parent, "_fonts", None)
    if fonts_of_book:
        standard_size = fonts_of_book[0].sz
    for row in ws.iter_rows():
        for cell in row:
            coord = cell.coordinate
            if cell.value is not None and cell.value != "":
                fact = {"type": cell.data_type, "value": decoded(cell.value)}
                if cell.data_type == "f":
                    fact["cached"] = decoded(cached_ws[coord].value)
                cells[coord] = fact
            if not cell.has_style:
                continue
            edges = {}
            for side in ("left", "top", "bottom", "right"):
                edge = getattr(cell.border, side)
                if edge is not None and edge.style:
                    edges[side] = {"style": edge.style, "color": color_fact(edge.color)}
            if edges:
                borders[coord] = edges
            pattern = cell.fill.patternType if cell.fill is not None else None
            if pattern and pattern != "none":
                fills[coord] = pattern
            size = cell.font.sz if cell.font is not None else None
            if size is not None and size != standard_size:
                fonts[coord] = float(size)
            if cell.alignment is not None and cell.alignment.wrap_text:
                wrap.append(coord)
    return cells, borders, fills, fonts, sorted(wrap)


def width_facts(ws):
    widths = {}
    for dim in ws.column_dimensions.values():
        if not dim.customWidth and not dim.hidden:
            continue
        low = dim.min or 1
        high = dim.max or low
        for col in range(low, min(high, 16384) + 1):
            widths[get_column_letter(col)] = {
                "width": dim.width,
                "chars": chars_of(dim.width),
                "hidden": bool(dim.hidden),
            }
    return widths


def print_facts(ws):
    setup = ws.page_setup
    props = ws.sheet_properties.pageSetUpPr
    area = ws.print_area
    if isinstance(area, (list, tuple)):
        area = ",".join(area)
    if area:
        area = ",".join(part.split("!")[-1] for part in area.split(",")).replace("$", "")
    return {
        "paperSize": int(setup.paperSize) if setup.paperSize is not None else None,
        "orientation": setup.orientation,
        "scale": int(setup.scale) if setup.scale is not None else None,
        "fitToPage": bool(props.fitToPage) if props is not None else False,
        "fitToWidth": int(setup.fitToWidth) if setup.fitToWidth is not None else 1,
        "fitToHeight": int(setup.fitToHeight) if setup.fitToHeight is not None else 1,
        "printArea": area or None,
        "centered": bool(ws.print_options.horizontalCentered),
        "footer": ws.oddFooter.center.text or None,
    }


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[1]
    try:
        book = openpyxl.load_workbook(path)
        cached_book = openpyxl.load_workbook(path, data_only=True)
    except Exception as error:  # any reader failure is a fact the caller must see
        print("cannot read %s: %s" % (path, error), file=sys.stderr)
        return 2
    name = argv[2] if len(argv) == 3 else book.sheetnames[0]
    if name not in book.sheetnames:
        print("no sheet %r in %s" % (name, path), file=sys.stderr)
        return 2
    ws = book[name]
    cells, borders, fills, fonts, wrap = cell_facts(ws, cached_book[name])
    facts = {
        "sheets": book.sheetnames,
        "sheet": name,
        "cells": cells,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "borders": borders,
        "fills": fills,
        "fonts": fonts,
        "faces": face_facts(ws),
        "wrap": wrap,
        "widths": width_facts(ws),
        "breaks": [brk.id + 1 for brk in ws.row_breaks.brk],
        "print": print_facts(ws),
        "maxRow": ws.max_row,
        "maxColumn": ws.max_column,
    }
    sys.stdout.reconfigure(encoding="utf-8")
    json.dump(facts, sys.stdout, ensure_ascii=False, sort_keys=True)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
