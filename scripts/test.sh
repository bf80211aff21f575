#!/usr/bin/env bash
# Set-up, build and run every test through ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# the desktop runs (ctest -L desktop) start Xvfb with openbox of their own;
# the set-up installed both, so here one missing fails them instead of
# skipping them
export TIRVO_DESKTOP_REQUIRED=1
cd "${TIRVO_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "${TIRVO_JOBS:-$(nproc)}" "$@"
# every fuzz target once over its corpus (skipped when only some tests run)
if [ $# -eq 0 ]; then
  bash "$here/scripts/fuzz.sh" --regress
fi
