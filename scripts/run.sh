#!/usr/bin/env bash
# Set-up, build the program alone (no tests, benchmarks or fuzz targets) and
# start it. Arguments go to the program. Each step says what it does; the
# build shows its progress as [done/total] steps.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
echo "run: checking the Debian packages the program needs"
bash "$here/scripts/setup.sh"
build=${TIRVO_BUILD_DIR:-$here/build}
if [ ! -x "$build/bin/TIRVO2022" ]; then
  echo "run: first build of the program into $build (about 6.5 processor-minutes: some 3.5 minutes on two idle processors, far longer on a busy machine)"
else
  echo "run: building what changed"
fi
bash "$here/scripts/build.sh" tirvo_program
echo "run: starting TIRVO2022"
exec "$build/bin/TIRVO2022" "$@"
