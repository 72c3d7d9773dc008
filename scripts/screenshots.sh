#!/usr/bin/env bash
# Regenerates the README's screenshots: every page after its command ran on the presets, rendered
# by the screenshot tool. On Linux offscreen at 100 %, 150 % and 200 % display scaling
# (docs/screenshots/<scale>/); built for Windows and run under Wine on the windows platform, with
# the style a Windows user sees, at 100 % and 200 % (docs/screenshots/windows/<scale>/).
set -euo pipefail
cd "$(dirname "$0")/.."

keep_results() {
  rm -f "$1"/page-?.png
  local kept=("$1"/*)
  echo "$1: ${kept[*]##*/}"
}

bash scripts/build.sh build-tests > /dev/null
for scale in 100 150 200; do
  out=docs/screenshots/$scale
  rm -rf "$out" && mkdir -p "$out"
  factor=$(awk "BEGIN { print $scale / 100 }")
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor ./build-tests/tools/karvelo_screenshot "$out" > /dev/null
  keep_results "$out"
done

bash scripts/windows-tests.sh --build-only > /dev/null
for scale in 100 200; do
  out=docs/screenshots/windows/$scale
  rm -rf "$out" && mkdir -p "$out"
  factor=$(awk "BEGIN { print $scale / 100 }")
  QT_QPA_PLATFORM=windows QT_SCALE_FACTOR=$factor bash scripts/on-xvfb.sh --size 1280x1024 \
    build-windows/wine-run build-windows/tools/karvelo_screenshot.exe "$out" > /dev/null 2>&1
  keep_results "$out"
done
