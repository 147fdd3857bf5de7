#!/bin/sh
# Builds the fuzz targets with clang, replays every seed under AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes each target for a bounded time. Any crash, failed
# check or sanitizer report fails the run; the input that caused it is kept in the build
# folder (fuzz/artifacts/) and its path printed.
#   fuzz/run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]   the short run of the test suite (20 s)
#   fuzz/run_fuzz.sh BUILD_DIR --long SECONDS         a nightly run: leaks are checked too
# The long run bounds what a target may hold: AddressSanitizer keeps freed memory aside
# (quarantine) and the corpus grows, so over hours the resident size climbs although nothing
# leaks; a smaller quarantine and -rss_limit_mb keep that well below the machine's memory,
# and -malloc_limit_mb fails any single allocation larger than a document could ask for.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
BUILD=$1
LONG=0
if [ "${2:-}" = "--long" ]; then
    LONG=1
    SECONDS_EACH=${3:?"--long needs the seconds to fuzz each target"}
else
    SECONDS_EACH=${2:-20}
fi
JOBS=$(nproc 2>/dev/null || echo 2)
TARGETS="fuzz_lines fuzz_record_table fuzz_document_open fuzz_export fuzz_pdf fuzz_workbook"

# -O1 as the sanitizers advise; line tables only (-g1) are enough to name a crash's lines.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DVITARO_WERROR=ON -DVITARO_BUILD_FUZZ=ON -DVITARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS

# The short run does not check leaks, as the sanitizer test run does not; the long run does.
LEAKS=$LONG
RSS_LIMIT_MB=2048
EXTRA=""
export ASAN_OPTIONS=detect_leaks=$LEAKS:abort_on_error=1
if [ "$LONG" = 1 ]; then
    RSS_LIMIT_MB=1536
    EXTRA="-malloc_limit_mb=512"
    export ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=64
    export LSAN_OPTIONS="suppressions=$HERE/lsan.supp:print_suppressions=0"
fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

ARTIFACTS="$BUILD/fuzz/artifacts"
mkdir -p "$ARTIFACTS"
for t in $TARGETS; do
    echo "== $t: replaying $(ls "$HERE/corpus/$t" | wc -l) seeds"
    "$BUILD/fuzz/$t" -detect_leaks="$LEAKS" -artifact_prefix="$ARTIFACTS/$t-" \
        "$HERE/corpus/$t"/* >"$ARTIFACTS/$t-replay.log" 2>&1 \
        || { cat "$ARTIFACTS/$t-replay.log"; exit 1; }
done

# New inputs go to a folder of their own: the seed folder is only read.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for t in $TARGETS; do
    echo "== $t: fuzzing for ${SECONDS_EACH}s"
    mkdir -p "$WORK/$t"
    # shellcheck disable=SC2086 # EXTRA is empty or one option
    "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb="$RSS_LIMIT_MB" -timeout=30 \
        -detect_leaks="$LEAKS" -print_final_stats=1 -dict="$HERE/$t.dict" $EXTRA \
        -artifact_prefix="$ARTIFACTS/$t-" "$WORK/$t" "$HERE/corpus/$t" \
        >"$ARTIFACTS/$t-fuzz.log" 2>&1 \
        || { tail -n 80 "$ARTIFACTS/$t-fuzz.log"; exit 1; }
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^Done' "$ARTIFACTS/$t-fuzz.log" || true
done
echo "== fuzzing found nothing"
