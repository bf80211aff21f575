#!/usr/bin/env bash
# Runs the tests on a loaded 2-core machine: ctest pinned to two processors
# while two busy loops keep those same processors working, several rounds.
#   scripts/stress-test.sh [-n ROUNDS] [--no-build] [ctest arguments...]
#   e.g. scripts/stress-test.sh -n 3 -R 'StopE2E'
#   TIRVO_STRESS_CPUS=2,3   the processors to use (default 0,1)
# Builds everything first (unpinned) unless told not to; a round that fails
# does not stop the others. Ends with 1 when any round failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=3
build=1
while [ $# -gt 0 ]; do
  case $1 in
    -n) rounds=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    *) break ;;
  esac
done
cpus=${TIRVO_STRESS_CPUS:-0,1}
command -v taskset >/dev/null || { echo "taskset (util-linux) is missing" >&2; exit 2; }

[ $build = 1 ] && bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "${TIRVO_BUILD_DIR:-$here/build}"

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${busy[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  busy=()
}
trap stop_busy EXIT

failed=0
for ((round = 1; round <= rounds; round++)); do
  busy=()
  for _ in 1 2; do
    taskset -c "$cpus" bash -c 'while :; do :; done' &
    busy+=("$!")
  done
  start=$(date +%s)
  if taskset -c "$cpus" ctest --output-on-failure -j 2 "$@"; then
    result=passed
  else
    result=FAILED
    failed=1
  fi
  stop_busy
  echo "stress round $round of $rounds: $result in $(($(date +%s) - start)) s"
done
exit $failed
