#!/usr/bin/env bash
# The listing of [0, 999999999] through Pellumor.exe under Wine, as a person does it: the upper
# end typed, Enter pressed, then the whole list selected, copied and pasted into another program
# (xclip, reading the X clipboard that Wine serves). Prints the times and the peak memory of the
# Windows process, to stand beside the Linux figures that bench/run.sh measures in the same run.
#   bench/windows.sh ZIP     (run under xvfb-run; ZIP from scripts/windows-zip.sh)
set -euo pipefail
zip=$1
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
list_bytes=501959790

unzip -q "$zip" -d "$work/unzipped"
program=$(find "$work/unzipped" -name Pellumor.exe | head -1)
"$wine" wineboot --init > /dev/null 2>&1 || true
"$wineserver" -w
(cd "$(dirname "$program")" && "$wine" Pellumor.exe > /dev/null 2>&1) &
window=
for _ in $(seq 120); do
  window=$(xdotool search --name '^Karvelo$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "windows bench: the window did not open" >&2; exit 1; }
pid=$(pgrep -f 'Pellumor.exe' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 2

# The window's picture, as a checksum of its pixels.
picture() { import -window "$window" rgb:- 2>/dev/null | md5sum; }
now() { date +%s.%N; }

# From the tab strip: 开始, 输入(0), 输入(1), which selects its text on entering.
xdotool key --delay 80 Tab Tab Tab
xdotool type --delay 80 999999999
sleep 1
before=$(picture)
start=$(now)
xdotool key Return
# The window paints nothing while the command runs, and the list and its caption when it ends.
while [ "$(picture)" = "$before" ]; do sleep 0.05; done
listed=$(now)
sleep 2
# The list box is next in the focus order: select all, copy, and paste into another program.
xdotool key --delay 80 Tab ctrl+a ctrl+c
sleep 1
copied=$(now)
pasted=$(timeout 120 xclip -selection clipboard -o 2>/dev/null | wc -c || true)
done_pasting=$(now)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")

awk -v s="$start" -v l="$listed" -v c="$copied" -v p="$done_pasting" -v bytes="$pasted" -v peak="$peak" \
    -v list="$list_bytes" 'BEGIN {
  printf "%-44s %10.2f s\n", "Enter to list painted (Pellumor.exe, Wine)", l - s
  printf "%-44s %10.2f s   (%d of %d bytes)\n", "paste into xclip after Ctrl+A, Ctrl+C", p - c, bytes, list
  printf "%-44s %10.0f MB   %.2f x the list (target <= 1.3)\n", "peak memory of Pellumor.exe (VmHWM)", peak * 1024 / 1e6, peak * 1024 / list
}'
