#!/bin/sh
# The benchmarks of a build folder configured with -DVITARO_BUILD_BENCH=ON:
#   run_all.sh <build dir>                    the side-by-side table (compare.py), the PDF
#                                             table (pdf_bench.py), then every Google
#                                             Benchmark binary in full
#   run_all.sh <build dir> --table [opts...]  the tables only; options go to compare.py
#                                             (--sizes 10,100 --runs 3 --markdown FILE ...)
#   run_all.sh <build dir> --gbench [opts...] the Google Benchmark binaries only, with
#                                             benchmark options (--benchmark_filter=...)
set -eu
if [ $# -lt 1 ] || [ ! -d "$1/bench" ]; then
    echo "usage: $0 <build dir configured with -DVITARO_BUILD_BENCH=ON> [--table|--gbench] [options...]" >&2
    exit 2
fi
build=$1
dir=$1/bench
shift
what=all
case "${1:-}" in
--table) what=table; shift ;;
--gbench) what=gbench; shift ;;
esac
here=$(dirname "$0")

if [ "$what" != gbench ]; then
    echo "== side by side: vitaro, the libxlsxwriter floor, openpyxl, LibreOffice"
    if [ "$what" = table ]; then
        /usr/bin/python3 "$here/compare.py" "$build" "$@"
    else
        /usr/bin/python3 "$here/compare.py" "$build"
    fi
fi
if [ "$what" != gbench ]; then
    echo "== PDF: vitaro --pdf against vitaro --export and LibreOffice's conversion to PDF"
    /usr/bin/python3 "$here/pdf_bench.py" "$build"
    echo "== import: vitaro --import of exported workbooks, time and peak memory"
    /usr/bin/python3 "$here/import_bench.py" "$build"
fi
[ "$what" = table ] && exit 0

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
