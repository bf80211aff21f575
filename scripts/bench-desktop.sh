#!/usr/bin/env bash
# The stop-gap benchmarks as a user on a busy desktop feels them: one busy
# loop on each of two processors and bench_StopGaps pinned to the same two,
# offscreen or on an X server of its own (Xvfb with openbox).
#   scripts/bench-desktop.sh [offscreen|xvfb] [benchmark arguments...]
#   e.g. scripts/bench-desktop.sh xvfb --benchmark_filter='Winnings|TipGrid'
#   TIRVO_BENCH_CPUS=2,3   the two processors (default 0,1)
#   TIRVO_BENCH_LOOPS=0    without the busy loops (a quiet run)
# Prints each run's counters (longest gap, where it lies, stop to end); the
# whole output goes to build/bench-results/bench_StopGaps-<mode>.txt. The
# busy loops and the X server end with the script, also on Ctrl-C.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIRVO_BUILD_DIR:-$here/build}
mode=offscreen
case ${1:-} in
  offscreen|xvfb) mode=$1; shift ;;
esac
cpus=${TIRVO_BENCH_CPUS:-0,1}
IFS=, read -r cpu_a cpu_b <<<"$cpus"
if [ -z "$cpu_a" ] || [ -z "$cpu_b" ]; then
  echo "TIRVO_BENCH_CPUS names two processors, e.g. 2,3" >&2; exit 2
fi
need=(taskset)
[ "$mode" = xvfb ] && need+=(Xvfb openbox)
for p in "${need[@]}"; do
  command -v "$p" >/dev/null || { echo "$p is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

bash "$here/scripts/build.sh" bench_StopGaps >/dev/null

# everything this script started, ended by its own process ids
started=()
work=$(mktemp -d -p "${TMPDIR:-/tmp}" tirvo-benchrun.XXXXXX)
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  started=()
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

env=(QT_QPA_PLATFORM=offscreen)
if [ "$mode" = xvfb ]; then
  # Xvfb picks a free display and writes its number to the pipe
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  started+=("$!")
  read -r -t 20 display <"$work/display" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  DISPLAY=:$display openbox >"$work/openbox.log" 2>&1 &
  started+=("$!")
  # the window manager is there once it named itself on the root window
  for _ in $(seq 50); do
    if DISPLAY=:$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.2
  done
  env=(QT_QPA_PLATFORM=xcb "DISPLAY=:$display")
fi

if [ "${TIRVO_BENCH_LOOPS:-1}" != 0 ]; then
  for c in "$cpu_a" "$cpu_b"; do
    taskset -c "$c" sh -c 'while :; do :; done' &
    started+=("$!")
  done
fi

mkdir -p "$build/bench-results"
out=$build/bench-results/bench_StopGaps-$mode.txt
echo "bench-desktop: $mode, processors $cpus, busy loops ${TIRVO_BENCH_LOOPS:-1}, load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
(cd "$work" && env TMPDIR="$work" XDG_RUNTIME_DIR="$work" "${env[@]}" \
  taskset -c "$cpus" "$build/bench/bench_StopGaps" "$@") >"$out" 2>&1 || status=$?
# one line a run: its name and counters
grep -E '^BM_' "$out" | sed -E 's/ +/ /g' || true
echo "bench-desktop: load afterwards $(cut -d' ' -f1-3 /proc/loadavg); all output in $out"
[ $status = 0 ] || { echo "bench-desktop: bench_StopGaps ended with $status" >&2; tail -5 "$out" >&2; }
exit $status
