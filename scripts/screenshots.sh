#!/usr/bin/env bash
# Renews the pictures the README shows (docs/screenshots): the windows as a
# German desktop of 1366 x 768 shows them, drawn offscreen by the layout
# check over the 101 real draws of 2020-2022 (their quotas made up by the
# test fixture), then grabbed window by window.
#   scripts/screenshots.sh [--no-build]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIRVO_BUILD_DIR:-$here/build}
[ "${1:-}" = --no-build ] || bash "$here/scripts/build.sh" test_app
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=1366x768
cat >"$work/screen.json" <<EOF
{"screens":[{"name":"screen","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}],"windowFrameMargins":true}
EOF
mkdir -p "$work/shots"
# a finding of the check does not stop the pictures; it is shown
if ! LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
    TIRVO_LAYOUT_SCREEN=$size TIRVO_LAYOUT_SHOTS="$work/shots" \
    "$build/tests/app/test_app" --gtest_filter='LayoutOnScreen.*' >"$work/run.log" 2>&1; then
  grep -A40 'findings at' "$work/run.log" >&2 || tail -20 "$work/run.log" >&2
  echo "screenshots: the layout check found faults (above); the pictures are taken all the same" >&2
fi
out="$here/docs/screenshots"
mkdir -p "$out"
# picture in the docs <- window (and view) of the check
while read -r picture shot; do
  if [ ! -f "$work/shots/$shot-$size.png" ]; then
    echo "screenshots: no picture of $shot" >&2
    exit 1
  fi
  cp "$work/shots/$shot-$size.png" "$out/$picture.png"
  echo "docs/screenshots/$picture.png"
done <<EOF
main-window-draws frmMain
filter-dialog F01-1
hit-balance Trefferbilanz-1
EOF
