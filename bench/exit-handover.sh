#!/usr/bin/env bash
# The hand-over of a copy when Pellumor.exe ends, under Wine: the list is made from the keyboard,
# selected whole and copied (the list view only promises it to the clipboard), and Esc ends the
# program, which then renders what it promised. Timed from Esc until the process has ended; then
# paste.exe, another Windows program, reads the clipboard: the characters that arrived and how
# long that took. For [0, 999999999] (501,959,790 characters) and, as the floor of ending at all,
# [0, 100]; ROUNDS of each, in turns, medians and extremes printed.
#   bench/exit-handover.sh [ROUNDS]
# on a virtual X display (scripts/on-xvfb.sh), after scripts/windows-tests.sh --build-only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=${1:-3}
program="$root/build-windows/app/Pellumor.exe"
paste="$root/build-windows/app/tests/paste.exe"
if [ ! -f "$program" ] || [ ! -f "$paste" ]; then
  echo "exit-handover: build the Windows tree first" >&2
  exit 1
fi
# shellcheck source=../scripts/wine/env.sh
source "$root/scripts/wine/env.sh"
export WINEPREFIX
WINEPREFIX=$(bash "$root/scripts/wine/prefix.sh" | tail -1)
"$wineserver" -p 2> /dev/null || true
trap '"$wineserver" -k 2> /dev/null || true' EXIT
"$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null

now() { date +%s.%N; }
# The top of the list box: how many colours it shows (one while empty; two when the font's bitmaps
# draw the digits, as in the prefix of the tests), and a digest of its pixels.
list_top() { import -window "$1" -crop 200x40+10+36 miff:- 2> /dev/null | convert - -format '%k %#\n' info:; }

# once UPPER: prints "SECONDS-FROM-ESC-TO-END PASTED-CHARACTERS SECONDS-OF-THE-PASTE".
once() {
  local upper=$1 window pid before colours digest escaped ended pasted seconds
  "$wine" "$program" > /dev/null 2>&1 &
  window=
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Karvelo$' 2> /dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "exit-handover: no window" >&2; exit 1; }
  pid=$(pgrep -f 'Pellumor\.exe' | head -1)
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  sleep 1
  # From the tab strip: 开始, 输入(0), 输入(1), which selects its text on entering.
  xdotool key --delay 80 Tab Tab Tab
  xdotool type --delay 80 "$upper"
  before=$(list_top "$window")
  xdotool key Return
  while read -r colours digest < <(list_top "$window") && { [ "$colours" -le 1 ] || [ "$colours $digest" = "$before" ]; }; do
    sleep 0.05
  done
  sleep 1
  # The list box is the next stop: select all, copy, and end the program.
  xdotool key --delay 80 Tab ctrl+a ctrl+c
  sleep 1
  escaped=$(now)
  xdotool key Escape
  # Ending never hangs: ten minutes is the most this waits.
  for _ in $(seq 60000); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.01
  done
  kill -0 "$pid" 2> /dev/null && { echo "exit-handover: Pellumor.exe still runs 10 minutes after Esc" >&2; exit 1; }
  ended=$(now)
  read -r pasted seconds < <("$wine" "$paste" 2> /dev/null || echo "0 0")
  awk -v a="$escaped" -v b="$ended" -v p="$pasted" -v s="$seconds" 'BEGIN { printf "%.3f %d %.3f\n", b - a, p, s }'
}

results=$(mktemp)
for round in $(seq "$rounds"); do
  echo "large $(once 999999999)" >> "$results"
  echo "small $(once 100)" >> "$results"
  echo "exit-handover: round $round of $rounds: $(tail -2 "$results" | tr '\n' ' ')" >&2
done
awk '
  function median(values, count,   i, j, t) {
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  { n[$1]++; exit_s[$1, n[$1]] = $2; chars[$1] = $3; paste_s[$1, n[$1]] = $4
    if (!($1 in lo) || $2 < lo[$1]) lo[$1] = $2
    if (!($1 in hi) || $2 > hi[$1]) hi[$1] = $2 }
  END {
    for (kind in n) {
      for (i = 1; i <= n[kind]; i++) { e[i] = exit_s[kind, i]; p[i] = paste_s[kind, i] }
      printf "%s list: Esc to the process ended: median %.2f s (%.2f .. %.2f, %d rounds); then pasted %d characters in %.2f s (median)\n",
        kind == "large" ? "[0, 999999999]" : "[0, 100]", median(e, n[kind]), lo[kind], hi[kind], n[kind], chars[kind], median(p, n[kind])
    }
  }' "$results"
rm -f "$results"
