#!/bin/sh
# Renders the icon's PNGs (vitaro-16.png … vitaro-256.png) from vitaro.svg with rsvg-convert
# (librsvg2-bin). The PNGs are kept in the repository, so a build needs no SVG renderer;
# run this after changing the SVG.
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" vitaro.svg -o "vitaro-$size.png"
done
