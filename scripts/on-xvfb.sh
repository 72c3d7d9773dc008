#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, as on a Linux desktop without a real one:
#   scripts/on-xvfb.sh [--size WxH] COMMAND [ARGUMENTS...]
# The screen is WxH at 24 bits per pixel (default 1024x768); the X server listens on no TCP port.
# It picks a free display itself (-displayfd), so that commands started side by side (ctest
# --parallel) never take the same one, and is ended, by its process id, when the command has
# ended. The command gets DISPLAY and the environment otherwise as it is. The exit status is the
# command's; 77 (a skipped test, for ctest) when Xvfb is not installed, 1 when it did not start.
set -euo pipefail

size=1024x768
if [ "${1:-}" = --size ]; then
  size=$2
  shift 2
fi
if [ $# -eq 0 ] || ! [[ "$size" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "usage: $0 [--size WxH] COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
if ! command -v Xvfb > /dev/null; then
  echo "on-xvfb: Xvfb is not installed (bash scripts/deps.sh tests)" >&2
  exit 77
fi

work=$(mktemp -d)
server=
end_server() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap end_server EXIT

# Xvfb writes the display's number to file descriptor 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$server" 2> /dev/null; then
    echo "on-xvfb: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
[ -s "$work/display" ] || { echo "on-xvfb: Xvfb named no display within 10 s" >&2; exit 1; }
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
"$@"
