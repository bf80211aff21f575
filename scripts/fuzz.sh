#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs each of them.
#   scripts/fuzz.sh [seconds]   fuzz every target for that long (default 60),
#                               new inputs kept in build-fuzz/corpus/<target>
#   scripts/fuzz.sh --regress   run every target once over fuzz/corpus/<target>
#   scripts/fuzz.sh --build-only
#   FUZZ_TARGETS="a b" limits the run to those targets.
#   TIRVO_WERROR=1     warnings are errors (as CI builds)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIRVO_FUZZ_BUILD_DIR:-$here/build-fuzz}
mode=${1:-60}

werror=OFF
[ "${TIRVO_WERROR:-0}" != 0 ] && werror=ON
if [ ! -f "$build/build.ninja" ] ||
   ! grep -qx "TIRVO_WERROR:BOOL=$werror" "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$here" -B "$build" -G Ninja -DTIRVO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DTIRVO_WERROR="$werror" >/dev/null
fi
cmake --build "$build" -j "${TIRVO_JOBS:-$(nproc)}"
[ "$mode" = "--build-only" ] && exit 0

targets=${FUZZ_TARGETS:-$(cd "$here/fuzz/targets" && ls *.cpp | sed 's/\.cpp$//')}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)  # files on tmpfs: readers flush, and flushes on disk are slow
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
failed=0
for t in $targets; do
  seeds=$here/fuzz/corpus/$t
  dict=()
  [ -f "$here/fuzz/dict/$t.dict" ] && dict=(-dict="$here/fuzz/dict/$t.dict")
  if [ "$mode" = "--regress" ]; then
    # every seed once: a crash found before and added to the corpus stays fixed
    if ! "$build/fuzz/fuzz_$t" -runs=0 "${dict[@]}" "$seeds" >"$work/$t.log" 2>&1; then
      echo "fuzz: $t FAILED on its corpus"; tail -40 "$work/$t.log"; failed=1
    else
      echo "fuzz: $t corpus ok ($(ls "$seeds" | wc -l) inputs)"
    fi
  else
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    echo "fuzz: $t for $mode s"
    if ! "$build/fuzz/fuzz_$t" -max_total_time="$mode" -timeout=30 -rss_limit_mb=2048 -max_len=65536 \
         -artifact_prefix="$build/findings/$t/" -print_final_stats=1 "${dict[@]}" \
         "$build/corpus/$t" "$seeds" >"$work/$t.log" 2>&1; then
      echo "fuzz: $t found a fault, input in $build/findings/$t/"; tail -60 "$work/$t.log"; failed=1
    else
      grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/$t.log" | tr '\n' ' '; echo
    fi
  fi
done
exit $failed
