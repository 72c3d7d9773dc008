#!/usr/bin/env bash
# The listing of [0, 999999999] on a real desktop, as a person does it, through the Linux program
# on X and through Pellumor.exe under Wine, one after the other in the same run: the upper end
# typed, Enter pressed, the list painted; listed again into the pages of the list shown (the lower
# end changed to 3 and back to 0); then the whole list selected, copied, and pasted into
# another program (on X: xclip; under Wine: paste.exe, a Windows program reading the clipboard).
# Prints each side's figures and the Windows/Linux ratios. Last, Pellumor.exe of the zip (one
# file) and of the folder of DLLs it used to be (bench/windows-dll-folder.sh) are started in turn
# in the same prefix: from the start to the window shown, and the memory once it is idle.
#   bench/desktop.sh PELLUMOR ZIP DLL-FOLDER    (under scripts/on-xvfb.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
linux_program=$1
zip=$2
dll_folder=$3
list_bytes=501959790
# shellcheck source=../scripts/wine/start-zip.sh
source "$here/../scripts/wine/start-zip.sh"

now() { date +%s.%N; }
# The top of the list box: how many colours it shows (one while empty), and a digest of its pixels.
list_top() { import -window "$window" -crop 200x40+10+36 miff:- 2> /dev/null | convert - -format '%k %#\n' info:; }
# The highest peak resident memory, in kB, of the processes whose command line matches $1.
peak_kb() { for p in $(pgrep -f "$1"); do awk '/VmHWM/ {print $2}' "/proc/$p/status" 2> /dev/null; done | sort -n | tail -1; }

# The command empties the list box, paints its caption, computes without handling events, and
# then shows the list: waits until the top of the list box shows text again, and other text than
# $1, what it showed before.
until_listed() {
  local colours digest
  while read -r colours digest < <(list_top) && { [ "$colours" -le 2 ] || [ "$colours $digest" = "$1" ]; }; do
    sleep 0.02
  done
}

# measure NAME PROCESS-PATTERN PASTE-COMMAND: the keyboard procedure on $window. PASTE-COMMAND
# prints the characters that arrived and, optionally, its own seconds.
measure() {
  local name=$1 pattern=$2 paste=$3 listed_start listed listed_peak again_start again copied pasted peak seconds
  # From the tab strip: 开始, 输入(0), 输入(1), which selects its text on entering.
  xdotool key --delay 80 Tab Tab Tab
  xdotool type --delay 80 999999999
  sleep 1
  local before idle
  before=$(list_top)
  idle=$(peak_kb "$pattern")
  listed_start=$(now)
  xdotool key Return
  until_listed "$before"
  listed=$(now)
  sleep 2
  listed_peak=$(peak_kb "$pattern")
  # Listing again, as a person who changes the lower end and back: [3, 999999999] and then
  # [0, 999999999], each into the pages of the list shown. The second is timed; the first makes
  # the top of the list box differ from what the second shows.
  xdotool key --delay 80 shift+Tab
  xdotool type --delay 80 3
  before=$(list_top)
  xdotool key Return
  until_listed "$before"
  xdotool key --delay 80 ctrl+a
  xdotool type --delay 80 0
  sleep 1
  before=$(list_top)
  again_start=$(now)
  xdotool key Return
  until_listed "$before"
  again=$(now)
  sleep 2
  # The list box is two steps on in the focus order: select all, copy, paste into another program.
  xdotool key --delay 80 Tab Tab ctrl+a ctrl+c
  sleep 1
  copied=$(now)
  read -r pasted seconds < <(timeout 600 bash -c "$paste" || echo "0")
  [ -n "${seconds:-}" ] || seconds=$(awk -v a="$copied" -v b="$(now)" 'BEGIN { print b - a }')
  peak=$(peak_kb "$pattern")
  awk -v n="$name" -v l="$(awk -v a="$listed_start" -v b="$listed" 'BEGIN { print b - a }')" -v p="$seconds" \
      -v g="$(awk -v a="$again_start" -v b="$again" 'BEGIN { print b - a }')" \
      -v chars="$pasted" -v idle="$idle" -v lpeak="$listed_peak" -v peak="$peak" -v list="$list_bytes" 'BEGIN {
    kb = 1024; mb = kb / 1e6
    printf "%s: idle after start %.0f MB\n", n, idle * mb
    printf "%s: Enter to list painted %.2f s, peak memory %.0f MB = %.2f x the list (%.2f x above idle)\n",
      n, l, lpeak * mb, lpeak * kb / list, (lpeak - idle) * kb / list
    printf "%s: listing again, into the pages of the list shown: Enter to list painted %.2f s\n", n, g
    printf "%s: paste of %d of %d characters %.2f s, peak memory then %.0f MB = %.2f x the list\n",
      n, chars, list, p, peak * mb, peak * kb / list
    printf "%s %s %s %s %s %s\n", n, l, lpeak, p, peak, g > "/dev/stderr"
  }' 2>> "$results"
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Linux: the program on this X display.
QT_QPA_PLATFORM=xcb "$linux_program" > /dev/null 2>&1 &
linux_pid=$!
window=
for _ in $(seq 120); do
  window=$(xdotool search --pid "$linux_pid" --name '^Karvelo$' 2> /dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "desktop bench: the Linux window did not open" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2> /dev/null || true
sleep 2
measure Linux "^$linux_program" "xclip -selection clipboard -o | wc -c"
kill "$linux_pid"
wait "$linux_pid" 2> /dev/null || true

# Windows: the zip unzipped into an empty Wine prefix, and a Windows program to paste into.
start_zip "$zip"
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work" "$results"' EXIT
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -municode -o "$work/paste.exe" "$here/paste.cpp"
measure Windows 'Pellumor\.exe' "'$wine' '$work/paste.exe' 2> /dev/null"

awk '{ t[$1] = $2; m[$1] = $3; p[$1] = $4; pm[$1] = $5; g[$1] = $6 } END {
  printf "Windows / Linux: listing %.2f x (target <= 1.5), its peak memory %.2f x; listing again %.2f x; paste %.2f x, its peak memory %.2f x\n",
    t["Windows"] / t["Linux"], m["Windows"] / m["Linux"], g["Windows"] / g["Linux"], p["Windows"] / p["Linux"], pm["Windows"] / pm["Linux"]
}' "$results"

# Start-up under Wine: the single file against the folder of DLLs, taking turns, each started from
# its own folder as a person would; from the start until a window captioned Karvelo exists, then
# the resident memory once it has been idle for three seconds.
xdotool key --window "$window" Escape
"$wineserver" -w 2> /dev/null || true
"$wine" cmd /c exit 0 > /dev/null 2>&1  # the Wine server up again, as when a person starts a program
start_once() {
  local folder=$1 started shown rss
  started=$(now)
  (cd "$folder" && exec "$wine" Pellumor.exe > /dev/null 2>&1) &
  until xdotool search --name '^Karvelo$' > /dev/null 2>&1; do sleep 0.01; done
  shown=$(now)
  sleep 3
  rss=$(for p in $(pgrep -f 'Pellumor\.exe'); do awk '/VmRSS/ {print $2}' "/proc/$p/status" 2> /dev/null; done | sort -n | tail -1)
  xdotool key --window "$(xdotool search --name '^Karvelo$' | head -1)" Escape
  while xdotool search --name '^Karvelo$' > /dev/null 2>&1; do sleep 0.1; done
  awk -v a="$started" -v b="$shown" -v r="$rss" 'BEGIN { printf "%.3f %d\n", b - a, r }'
}
rounds=7
for _ in $(seq $rounds); do
  echo "single $(start_once "$(dirname "$program")")"
  echo "dlls $(start_once "$dll_folder")"
done > "$work/startups"
awk -v n=$rounds '
  function median(values, count,   i, j, t) {
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  { k[$1]++; time[$1, k[$1]] = $2; rss[$1, k[$1]] = $3 }
  END {
    for (kind in k) { for (i = 1; i <= k[kind]; i++) { t[i] = time[kind, i]; r[i] = rss[kind, i] }
      mt[kind] = median(t, k[kind]); mr[kind] = median(r, k[kind]) }
    printf "Windows start-up (medians of %d, taking turns): one file %.2f s, %.0f MB idle; folder of DLLs %.2f s, %.0f MB idle; one file / DLLs %.2f x and %.2f x\n",
      n, mt["single"], mr["single"] * 1024 / 1e6, mt["dlls"], mr["dlls"] * 1024 / 1e6, mt["single"] / mt["dlls"], mr["single"] / mr["dlls"]
  }' "$work/startups"
