#!/usr/bin/env bash
# Starts the Windows folder of Karvelo as a person would: unzipped into an empty folder, run in a
# new, empty Wine prefix (no fonts or settings of ours), on a virtual X display. Checks that the
# window opens, that each of the four pages runs its command from the keyboard (the window's
# picture changes where the result goes), and that Esc ends the program.
#   zip-smoke.sh Karvelo-<version>-win64.zip        (run under xvfb-run)
set -euo pipefail
zip=$1
source "$(dirname "${BASH_SOURCE[0]}")/start-zip.sh"

fail() { echo "zip-smoke: $*" >&2; exit 1; }

start_zip "$zip"

shot() { import -window "$window" "$work/$1.png"; }
# How many pixels differ between two pictures.
changed() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
keys() { xdotool key --delay 80 "$@"; sleep 1.5; }

# From the tab strip, which holds the focus at start: the Tab presses that reach each page's
# command button, in the window's fixed focus order.
tabs_to_command=(1 2 3 10)
names=(求质数 因式分解 身份证校验码 日期计算)
for page in 0 1 2 3; do
  [ "$page" -gt 0 ] && keys Right
  presses=()
  for _ in $(seq "${tabs_to_command[$page]}"); do presses+=(Tab); done
  keys "${presses[@]}"
  shot "page-$page-before"
  keys space
  shot "page-$page-after"
  difference=$(changed "page-$page-before" "page-$page-after")
  [ "${difference%%.*}" -ge 100 ] 2>/dev/null || fail "page ${names[$page]}: its command changed ${difference} pixels"
  echo "zip-smoke: page ${names[$page]}: its command changed $difference pixels"
  back=()
  for _ in $(seq "${tabs_to_command[$page]}"); do back+=(shift+Tab); done
  keys "${back[@]}"
done
keys Escape
for _ in $(seq 20); do
  xdotool search --name '^Karvelo$' > /dev/null 2>&1 || break
  sleep 0.5
done
xdotool search --name '^Karvelo$' > /dev/null 2>&1 && fail "Esc did not end the program"
written=$(find "$work/unzipped" -newer "$work/started" -type f | wc -l)
[ "$written" -eq 0 ] || fail "the program wrote into its folder: $(find "$work/unzipped" -newer "$work/started" -type f)"
echo "zip-smoke: $(basename "$zip") opened in an empty prefix, ran all four pages and ended on Esc"
