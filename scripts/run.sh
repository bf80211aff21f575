#!/usr/bin/env bash
# Set-up, build and start TIRVO2022. Arguments go to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
exec "${TIRVO_BUILD_DIR:-$here/build}/bin/TIRVO2022" "$@"
