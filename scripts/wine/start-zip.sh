# shellcheck shell=bash
# Sourced by scripts/wine/zip-smoke.sh and bench/desktop.sh (under scripts/on-xvfb.sh): start_zip
# ZIP unzips the Windows folder of Karvelo into a new temporary folder, makes a new, empty Wine
# prefix there (no fonts or settings of ours), starts Pellumor.exe from its folder as a person
# would, and waits for its window. It is the two steps
#   boot_zip ZIP     unzip and make the prefix; the Wine server has saved everything when it returns
#   start_program    start Pellumor.exe and wait for its window
# Sets, besides wine and wineserver (env.sh):
#   work      the temporary folder, removed with the Wine server's processes on exit
#   program   the unzipped Pellumor.exe
#   window    the X window captioned Karvelo (start_program)
# and leaves $work/started older than anything the program writes.

boot_zip() {
  local zip=$1
  # shellcheck source=env.sh
  source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
  work=$(mktemp -d)
  trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
  export WINEPREFIX="$work/prefix"

  unzip -q "$zip" -d "$work/unzipped"
  program=$(find "$work/unzipped" -name Pellumor.exe | head -1)
  [ -n "$program" ] || { echo "$0: no Pellumor.exe in $zip" >&2; exit 1; }
  "$wine" wineboot --init > /dev/null 2>&1 || true
  "$wineserver" -w
}

start_program() {
  touch "$work/started"
  (cd "$(dirname "$program")" && exec "$wine" Pellumor.exe > "$work/program.log" 2>&1) &
  disown  # ended by the Wine server on exit, without a word from the shell
  window=
  for _ in $(seq 120); do
    window=$(xdotool search --name '^Karvelo$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "$0: no window captioned Karvelo appeared within 60 s" >&2; exit 1; }
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  sleep 2
}

start_zip() {
  boot_zip "$1"
  start_program
}
