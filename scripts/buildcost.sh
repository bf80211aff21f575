#!/usr/bin/env bash
# Measures a clean build without the compiler cache in a temporary folder and
# prints its cost in CPU-minutes (user + system) and wall time:
#   (a) the program alone (what scripts/run.sh builds),
#   (b) everything scripts/test.sh builds (the rest of the tree, the tests,
#       the benchmarks and the fuzz targets), counted from a clean start.
#   TIRVO_JOBS=N   parallel jobs (default: processors)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TIRVO_JOBS:-$(nproc)}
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
step program env TIRVO_BUILD_DIR="$work/build" TIRVO_JOBS="$jobs" bash "$here/scripts/build.sh" tirvo_program
step rest env TIRVO_BUILD_DIR="$work/build" TIRVO_JOBS="$jobs" bash "$here/scripts/build.sh"
step fuzz env TIRVO_FUZZ_BUILD_DIR="$work/build-fuzz" TIRVO_JOBS="$jobs" bash "$here/scripts/fuzz.sh" --build-only

awk -v jobs="$jobs" '
  { wall[$1]=$2; cpu[$1]=$3+$4; usr[$1]=$3; sys[$1]=$4 }
  function show(label, w, u, s) {
    printf "%-40s %6.1f CPU-min (user %.1f, system %.1f)  wall %5.1f min\n", label, (u+s)/60, u/60, s/60, w/60 }
  END {
    printf "clean build without ccache, %d jobs on %d processors\n", jobs, '"$(nproc)"'
    show("(a) program alone", wall["program"], usr["program"], sys["program"])
    show("(b) everything scripts/test.sh builds",
         wall["program"]+wall["rest"]+wall["fuzz"], usr["program"]+usr["rest"]+usr["fuzz"],
         sys["program"]+sys["rest"]+sys["fuzz"])
    show("    of it the fuzz targets", wall["fuzz"], usr["fuzz"], sys["fuzz"])
  }' "$work/tally"
