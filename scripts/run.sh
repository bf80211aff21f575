#!/usr/bin/env bash
# Set-up, build the program alone (no tests, benchmarks or fuzz targets) and
# start it. Arguments go to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" tirvo_program
exec "${TIRVO_BUILD_DIR:-$here/build}/bin/TIRVO2022" "$@"
