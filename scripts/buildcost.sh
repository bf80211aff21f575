#!/usr/bin/env bash
# Measures a clean build without the compiler cache in a temporary folder and
# prints its cost in CPU-minutes (user + system) and wall time:
#   (a) the program alone (what scripts/run.sh builds),
#   (b) everything scripts/test.sh builds (the rest of the tree, the tests,
#       the benchmarks and the fuzz targets), counted from a clean start.
#   scripts/buildcost.sh [--program]   --program: (a) only
#   TIRVO_JOBS=N   parallel jobs (default: processors)
# Pin it to compare runs (`taskset -c 2,3 bash scripts/buildcost.sh`): the
# CPU-minutes move far less with the machine's load than the wall time (they
# still grow, as processors and caches are shared), so the load average before
# and after is printed with them. The longest steps of the
# program's build come last: the units worth making cheaper.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TIRVO_JOBS:-$(nproc)}
only_program=0
[ "${1:-}" = --program ] && only_program=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1
bash "$here/scripts/setup.sh"

TIMEFORMAT='%R %U %S'
step() {  # step NAME command...: runs it, appends "NAME wall user sys" to the tally
  local name=$1; shift
  { time "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }; } 2>"$work/$name.time"
  echo "$name $(cat "$work/$name.time")" >>"$work/tally"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
step program env TIRVO_BUILD_DIR="$work/build" TIRVO_JOBS="$jobs" bash "$here/scripts/build.sh" tirvo_program
# ninja's log of the program's steps: start and end in ms, then the output
awk -F'\t' 'NR > 1 { printf "%7.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$work/build/.ninja_log" |
  sort -rn | head -10 >"$work/longest"
if [ "$only_program" = 0 ]; then
  step rest env TIRVO_BUILD_DIR="$work/build" TIRVO_JOBS="$jobs" bash "$here/scripts/build.sh"
  step fuzz env TIRVO_FUZZ_BUILD_DIR="$work/build-fuzz" TIRVO_JOBS="$jobs" bash "$here/scripts/fuzz.sh" --build-only
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

awk -v jobs="$jobs" -v only="$only_program" '
  { wall[$1]=$2; cpu[$1]=$3+$4; usr[$1]=$3; sys[$1]=$4 }
  function show(label, w, u, s) {
    printf "%-40s %6.1f CPU-min (user %.1f, system %.1f)  wall %5.1f min\n", label, (u+s)/60, u/60, s/60, w/60 }
  END {
    printf "clean build without ccache, %d jobs on %d processors\n", jobs, '"$(nproc)"'
    show("(a) program alone", wall["program"], usr["program"], sys["program"])
    if (only) exit
    show("(b) everything scripts/test.sh builds",
         wall["program"]+wall["rest"]+wall["fuzz"], usr["program"]+usr["rest"]+usr["fuzz"],
         sys["program"]+sys["rest"]+sys["fuzz"])
    show("    of it the fuzz targets", wall["fuzz"], usr["fuzz"], sys["fuzz"])
  }' "$work/tally"
echo "load average (1, 5, 15 min) before: $load_before, after: $load_after"
echo "longest steps of the program's build (wall time):"
cat "$work/longest"
