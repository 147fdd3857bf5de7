#!/bin/sh
# Runs every benchmark binary of a build folder: run_all.sh <build dir> [benchmark options...]
set -eu
if [ $# -lt 1 ] || [ ! -d "$1/bench" ]; then
    echo "usage: $0 <build dir configured with -DVITARO_BUILD_BENCH=ON> [options...]" >&2
    exit 2
fi
dir=$1/bench
shift
found=0
for b in "$dir"/*_bench; do
    [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b" "$@"
done
if [ "$found" -eq 0 ]; then
    echo "no benchmarks in $dir" >&2
    exit 1
fi
