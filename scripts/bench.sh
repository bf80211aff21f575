#!/usr/bin/env bash
# Runs the benchmark programs and checks that each leaves the temporary folder
# as it found it (a pass over the whole list writes hundreds of megabytes).
#   scripts/bench.sh [name...]     only those programs (bench_Gewinne or Gewinne);
#                                  default: every program of bench/
#   BENCH_ARGS="..."               passed to each program (e.g. --benchmark_filter=Plain)
#   TIRVO_BENCH_CPUS=0,1           pinned to those processors (taskset)
# Results go to build/bench-results/<program>.txt; ends with 1 when a program
# failed or left files behind.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIRVO_BUILD_DIR:-$here/build}
base=${TMPDIR:-/tmp}
results=$build/bench-results
mkdir -p "$results"

if [ $# -gt 0 ]; then
  progs=()
  for n in "$@"; do progs+=("bench_${n#bench_}"); done
else
  mapfile -t progs < <(cd "$here/bench" && ls bench_*.cpp | sed 's/\.cpp$//' | sort)
fi
bash "$here/scripts/build.sh" "${progs[@]}" >/dev/null

pin=()
[ -n "${TIRVO_BENCH_CPUS:-}" ] && pin=(taskset -c "$TIRVO_BENCH_CPUS")

# each program gets a temporary folder of its own (TMPDIR), which must be
# empty afterwards; around it no new tirvo-bench* name may appear (a fixed
# path that ignores TMPDIR; other programs' folders are not looked at)
listing() { (cd "$base" && ls -A | grep '^tirvo-bench' | grep -v '^tirvo-benchrun\.' | sort) || true; }
failed=0
for p in "${progs[@]}"; do
  before=$(listing)
  own=$(mktemp -d -p "$base" tirvo-benchrun.XXXXXX)
  # Qt makes its runtime folder in TMPDIR when the session names none: one
  # of its own beside it, removed with it
  runtime=${XDG_RUNTIME_DIR:-}
  if [ -z "$runtime" ]; then runtime=$(mktemp -d -p "$base" tirvo-benchrun.XXXXXX); fi
  echo "bench: $p"
  # shellcheck disable=SC2086
  if ! (cd "$own" && TMPDIR=$own XDG_RUNTIME_DIR=$runtime "${pin[@]}" "$build/bench/$p" ${BENCH_ARGS:-}) >"$results/$p.txt" 2>&1; then
    echo "bench: $p FAILED"; tail -20 "$results/$p.txt"; failed=1
  fi
  left=$(cd "$own" && find . -mindepth 1 -maxdepth 2 | head -20)
  if [ -n "$left" ]; then
    echo "bench: $p left $(du -sh "$own" | cut -f1) in the temporary folder:"; echo "$left"; failed=1
  fi
  rm -rf "$own"
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then rm -rf "$runtime"; fi
  new=$(comm -13 <(echo "$before") <(listing))
  if [ -n "$new" ]; then
    echo "bench: $p left in $base:"; echo "$new"; failed=1
  fi
done
exit $failed
