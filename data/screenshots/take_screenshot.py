#!/usr/bin/python3
"""Takes the screenshot the AppStream metadata names (main-window.png): starts the program on a
virtual X display (xvfb-run), reads Xvfb's frame buffer (an XWD file, -fbdir) once the window is
up, and writes the window's area as a PNG. No window manager runs, so the window sits at the
top left without a frame.

    take_screenshot.py PROGRAM OUT.png [--wait SECONDS] [--scale FACTOR]
                       [--open DOC.vtr] [--keys KEYS] [--window TITLE]

With --scale the program draws at that device pixel ratio (QT_SCALE_FACTOR), as on a
high-density screen, on a virtual screen large enough for it. --open starts it on a document,
--keys then types keys into the main window (xdotool's names, e.g. ctrl+t; steps a second apart
with "|", e.g. "alt+f i | type /tmp/a.xlsx | key Return"), and --window takes
only the window of that title (the skill totals window, for example) instead of everything
drawn.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def read_xwd(path):
    """Width, height and a function giving the (r, g, b) of a pixel of a 32-bit XWD file."""
    with open(path, "rb") as f:
        data = f.read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bpp, bpl, ncolors = (
        h[0], h[4], h[5], h[7], h[11], h[12], h[19])
    if bpp != 32:
        raise SystemExit("expected a 32-bit screen, got %d bits a pixel" % bpp)
    start = header_size + ncolors * 12

    def pixel(x, y):
        b = data[start + y * bpl + x * 4: start + y * bpl + x * 4 + 4]
        return (b[2], b[1], b[0]) if byte_order == 0 else (b[1], b[2], b[3])
    return width, height, pixel


def write_png(path, width, height, rgb_rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def window_area(title):
    """x, y, width, height of the window with this title (xdotool)."""
    wid = subprocess.check_output(["xdotool", "search", "--name", "^%s$" % title]).split()[-1]
    shell = subprocess.check_output(["xdotool", "getwindowgeometry", "--shell", wid], text=True)
    geo = dict(line.split("=") for line in shell.split())
    return int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]), int(geo["HEIGHT"])


def grab(program, fbdir, out, args):
    """Inside the virtual display: run the program, then crop what is not the black root, or
    the window asked for."""
    wait, scale = args.wait, args.scale
    work = tempfile.mkdtemp(prefix="vitaro-shot-")
    copy = os.path.join(work, "vitaro")  # its working folder goes beside the copy
    shutil.copy2(program, copy)
    env = dict(os.environ)
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    command = [copy] + ([os.path.abspath(args.open)] if args.open else [])
    proc = subprocess.Popen(command, cwd=work, env=env)
    try:
        time.sleep(wait)
        if args.keys:
            main_window = subprocess.check_output(
                ["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)]).split()[0]
            subprocess.check_call(["xdotool", "windowfocus", main_window])
            # "alt+f i | type /tmp/a.xlsx | key Return": steps a second apart, each an
            # xdotool command (key when none is named), for keys that open a dialog first.
            for step in args.keys.split("|"):
                words = step.split()
                if words[0] not in ("key", "type"):
                    words = ["key"] + words
                subprocess.check_call(["xdotool", *words])
                time.sleep(1)
            time.sleep(wait)
        area = window_area(args.window) if args.window else None
        width, height, pixel = read_xwd(os.path.join(fbdir, "Xvfb_screen0"))
    finally:
        proc.terminate()
        proc.wait(timeout=60)
        shutil.rmtree(work, True)
    if area:
        x0, y0, w, h = area
    else:
        used = [(x, y) for y in range(height) for x in range(width) if pixel(x, y) != (0, 0, 0)]
        x0, y0 = 0, 0
        w = max(x for x, _ in used) + 1
        h = max(y for _, y in used) + 1
    rows = [bytes(c for x in range(x0, x0 + w) for c in pixel(x, y)) for y in range(y0, y0 + h)]
    write_png(out, w, h, rows)
    print("%s: %d x %d" % (out, w, h))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("out")
    parser.add_argument("--wait", type=float, default=10)
    parser.add_argument("--scale", type=float, default=1)
    parser.add_argument("--open")
    parser.add_argument("--keys")
    parser.add_argument("--window")
    parser.add_argument("--fbdir", help=argparse.SUPPRESS)
    args = parser.parse_args()
    program, out = os.path.abspath(args.program), os.path.abspath(args.out)
    if args.fbdir:
        grab(program, args.fbdir, out, args)
        return 0
    fbdir = tempfile.mkdtemp(prefix="vitaro-fb-")
    try:
        return subprocess.call(
            ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24 -fbdir %s" % (
                int(1280 * args.scale), int(800 * args.scale), fbdir),
             sys.executable, os.path.abspath(__file__), program, out,
             "--wait", str(args.wait), "--scale", str(args.scale), "--fbdir", fbdir]
            + sum((["--" + k, v] for k, v in (("open", args.open), ("keys", args.keys),
                                               ("window", args.window)) if v), []))
    finally:
        shutil.rmtree(fbdir, True)


if __name__ == "__main__":
    sys.exit(main())
