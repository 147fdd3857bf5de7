#!/bin/sh
# Builds the fuzz targets with clang, replays every seed under AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes each target for a bounded time. Any crash, failed
# check or sanitizer report fails the run; the input that caused it is kept in the build
# folder (fuzz/artifacts/) and its path printed.
#   fuzz/run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
BUILD=$1
SECONDS_EACH=${2:-25}
JOBS=$(nproc 2>/dev/null || echo 2)
TARGETS="fuzz_lines fuzz_record_table fuzz_document_open fuzz_export"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVITARO_WERROR=ON -DVITARO_BUILD_FUZZ=ON -DVITARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS

# Leaks are not checked, as in the sanitizer test run: Qt keeps some memory to the end.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

ARTIFACTS="$BUILD/fuzz/artifacts"
mkdir -p "$ARTIFACTS"
for t in $TARGETS; do
    echo "== $t: replaying $(ls "$HERE/corpus/$t" | wc -l) seeds"
    "$BUILD/fuzz/$t" -detect_leaks=0 -artifact_prefix="$ARTIFACTS/$t-" \
        "$HERE/corpus/$t"/* >"$ARTIFACTS/$t-replay.log" 2>&1 \
        || { cat "$ARTIFACTS/$t-replay.log"; exit 1; }
done

# New inputs go to a folder of their own: the seed folder is only read.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for t in $TARGETS; do
    echo "== $t: fuzzing for ${SECONDS_EACH}s"
    mkdir -p "$WORK/$t"
    "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=30 \
        -detect_leaks=0 -print_final_stats=1 -dict="$HERE/$t.dict" \
        -artifact_prefix="$ARTIFACTS/$t-" "$WORK/$t" "$HERE/corpus/$t" \
        >"$ARTIFACTS/$t-fuzz.log" 2>&1 \
        || { tail -n 80 "$ARTIFACTS/$t-fuzz.log"; exit 1; }
    grep -E '^stat::number_of_executed_units|^Done' "$ARTIFACTS/$t-fuzz.log" || true
done
echo "== fuzzing found nothing"
