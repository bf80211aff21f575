#!/usr/bin/env bash
# Configures and builds into build/ (or $TIRVO_BUILD_DIR).
#   scripts/build.sh [target...]   only those targets (default: everything)
#   TIRVO_DEBUG=1                  with debug information (RelWithDebInfo)
#   TIRVO_JOBS=N                   parallel compile jobs (default: processors)
#   TIRVO_WERROR=1                 warnings are errors (as CI builds)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIRVO_BUILD_DIR:-$here/build}
type=Release
[ "${TIRVO_DEBUG:-0}" != 0 ] && type=RelWithDebInfo
werror=OFF
[ "${TIRVO_WERROR:-0}" != 0 ] && werror=ON
# configure only when needed: a second build that has nothing to do starts at once
if [ ! -f "$build/build.ninja" ] ||
   ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$build/CMakeCache.txt" 2>/dev/null ||
   ! grep -qx "TIRVO_WERROR:BOOL=$werror" "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTIRVO_WERROR="$werror" >/dev/null
fi
cmake --build "$build" -j "${TIRVO_JOBS:-$(nproc)}" ${1+--target "$@"}
