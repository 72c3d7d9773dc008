#!/usr/bin/env bash
# Starts the Windows folder of Karvelo as a person would: unzipped into an empty folder, run in a
# new, empty Wine prefix (no fonts or settings of ours), on a virtual X display. Checks
# - that the zip holds Pellumor.exe, its texts and Karvelo's source, and no DLL;
# - that Pellumor.exe imports only Windows' own DLLs;
# - that the window opens, and each of the four pages runs its command from the keyboard (the
#   window's picture changes where the result goes);
# - that a copy from the prime list reaches another program through the clipboard;
# - that Esc ends the program;
# - and that the program left nothing behind: the prefix's files and registry after it ended are
#   those before it started, but for Wine's own bookkeeping (snapshot.py).
#   zip-smoke.sh Karvelo-<version>-win64.zip        (run under scripts/on-xvfb.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
zip=$1
# shellcheck source=start-zip.sh
source "$here/start-zip.sh"

fail() { echo "zip-smoke: $*" >&2; exit 1; }

# The zip: one folder with the program, its notices, its Chinese texts and its source; no DLL.
listing=$(unzip -Z1 "$zip")
for name in Pellumor.exe 说明.txt 重新链接说明.txt LICENSE.txt THIRD-PARTY-NOTICES.txt 'Karvelo-[^/]*-source\.tar\.gz'; do
  grep -q "^Karvelo-[^/]*/$name\$" <<< "$listing" || fail "the zip lacks $name"
done
! grep -qi '\.dll$' <<< "$listing" || fail "the zip holds DLLs: $(grep -i '\.dll$' <<< "$listing" | tr '\n' ' ')"

boot_zip "$zip"
# Pellumor.exe needs no DLL but Windows' own: each DLL it imports is one that a fresh Windows
# prefix has in its system32 folder, or an API set (api-ms-win-*), which Windows resolves to its
# own DLLs itself; none is a run-time of the compiler or of Qt.
system32="$WINEPREFIX/drive_c/windows/system32"
imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p')
[ -n "$imports" ] || fail "found no imports in Pellumor.exe"
for dll in $imports; do
  grep -qiE '^(lib(stdc\+\+|gcc|winpthread)|qt6)' <<< "$dll" && fail "Pellumor.exe imports $dll"
  grep -qiE '^(api|ext)-ms-win-' <<< "$dll" && continue
  if [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
    fail "Pellumor.exe imports $dll, which Windows does not have"
  fi
done
echo "zip-smoke: Pellumor.exe imports only Windows' own DLLs: ${imports//$'\n'/,}"
python3 "$here/snapshot.py" take "$WINEPREFIX" "$work/before.json"
start_program

shot() { import -window "$window" "$work/$1.png"; }
# How many pixels differ between two pictures.
changed() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
keys() { xdotool key --delay 80 "$@"; sleep 1.5; }
repeat() { local key=$1 count=$2; for _ in $(seq "$count"); do printf '%s\n' "$key"; done; }

# From the tab strip, which holds the focus at start: the Tab presses that reach each page's
# command button, in the window's fixed focus order.
tabs_to_command=(1 2 3 10)
names=(求质数 因式分解 身份证校验码 日期计算)
for page in 0 1 2 3; do
  [ "$page" -gt 0 ] && keys Right
  mapfile -t presses < <(repeat Tab "${tabs_to_command[$page]}")
  keys "${presses[@]}"
  shot "page-$page-before"
  keys space
  shot "page-$page-after"
  difference=$(changed "page-$page-before" "page-$page-after")
  [ "${difference%%.*}" -ge 100 ] 2>/dev/null || fail "page ${names[$page]}: its command changed ${difference} pixels"
  echo "zip-smoke: page ${names[$page]}: its command changed $difference pixels"
  if [ "$page" -eq 0 ]; then
    # The list of [0, 100] is three Tab presses past 开始: select all, copy, and read the
    # clipboard from an X program, which Wine serves from the program's own copy.
    keys Tab Tab Tab ctrl+a ctrl+c
    pasted=$(timeout 20 xclip -selection clipboard -o 2> /dev/null || true)
    [ "$pasted" = "2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97 " ] ||
      fail "the copied list reached another program as \"$pasted\""
    echo "zip-smoke: the list of 0 to 100 was copied and pasted into another program"
    keys shift+Tab shift+Tab shift+Tab
  fi
  mapfile -t back < <(repeat shift+Tab "${tabs_to_command[$page]}")
  keys "${back[@]}"
done
keys Escape
for _ in $(seq 20); do
  xdotool search --name '^Karvelo$' > /dev/null 2>&1 || break
  sleep 0.5
done
xdotool search --name '^Karvelo$' > /dev/null 2>&1 && fail "Esc did not end the program"

# Everything the Wine server holds is on disk once it has ended.
"$wineserver" -w
python3 "$here/snapshot.py" take "$WINEPREFIX" "$work/after.json"
python3 "$here/snapshot.py" compare "$work/before.json" "$work/after.json" > "$work/changes" ||
  fail "the program left changes in the prefix:
$(sed 's/^/  /' "$work/changes")"
written=$(find "$work/unzipped" -newer "$work/started" -type f | wc -l)
[ "$written" -eq 0 ] || fail "the program wrote into its folder: $(find "$work/unzipped" -newer "$work/started" -type f)"
echo "zip-smoke: $(basename "$zip") opened in an empty prefix, ran all four pages and a copy, ended on Esc, and left nothing behind"
