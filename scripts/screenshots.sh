#!/usr/bin/env bash
# Regenerates the README's screenshots: every page after its command ran on the presets, at 100 %,
# 150 % and 200 % display scaling, rendered offscreen by the screenshot tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-tests > /dev/null
for scale in 100 150 200; do
  out=docs/screenshots/$scale
  rm -rf "$out" && mkdir -p "$out"
  factor=$(awk "BEGIN { print $scale / 100 }")
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor ./build-tests/tools/karvelo_screenshot "$out" > /dev/null
  rm -f "$out"/page-?.png  # keep the pages with their results
  echo "$out: $(ls "$out" | tr '\n' ' ')"
done
