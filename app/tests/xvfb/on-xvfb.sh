#!/usr/bin/env bash
# Runs a program on a virtual X display of its own, on Qt's xcb platform, as on a Linux desktop:
#   on-xvfb.sh PROGRAM [ARGUMENTS...]
# The X server picks a free display itself (-displayfd), so that tests started side by side never
# take the same one; it is ended, by its process id, when the program has ended. The exit status
# is the program's.
set -euo pipefail
displays=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$displays" 2> /dev/null &
server=$!
trap 'kill "$server" 2> /dev/null || true; wait "$server" 2> /dev/null || true; rm -f "$displays"' EXIT
for _ in $(seq 200); do
  [ -s "$displays" ] && break
  kill -0 "$server" 2> /dev/null || { echo "on-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$displays" ] || { echo "on-xvfb: Xvfb named no display within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -1 "$displays")" QT_QPA_PLATFORM=xcb
"$@"
