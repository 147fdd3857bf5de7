#!/bin/sh
# Renders the About window's logo (vitaro_logo.png) from vitaro_logo.svg with rsvg-convert
# (librsvg2-bin) and the Noto Sans CJK JP font (fonts-noto-cjk), at four times its 393 × 60
# design size so it stays sharp when the window is drawn at 2× or 3×. The PNG is kept in the
# repository, so a build needs no SVG renderer; run this after changing the SVG.
set -eu
cd "$(dirname "$0")"
rsvg-convert -w 1572 -h 240 vitaro_logo.svg -o vitaro_logo.png
