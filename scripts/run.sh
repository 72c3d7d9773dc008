#!/usr/bin/env bash
# Builds the program alone (no tests, no tools) in build/ and opens it. Without a display it runs
# on a virtual X display, saves a screenshot of the window, prints its path and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh program
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF
fi
cmake --build build --parallel "$(nproc)" --target Pellumor

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/Pellumor
fi

shot="$PWD/build/Pellumor-window.png"
rm -f "$shot"
bash scripts/on-xvfb.sh bash -c '
  ./build/app/Pellumor 2> /dev/null & program=$!
  for _ in $(seq 100); do
    # The window captioned Karvelo whose WM_CLASS is ("Pellumor" "Karvelo"), instance and class,
    # as the desktop entry expects (Qt also makes a 1x1 helper window, captioned but classless).
    window=$(xwininfo -root -tree 2>/dev/null | awk "/\"Karvelo\": \\(\"Pellumor\" \"Karvelo\"\\)/ {print \$1; exit}")
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 1
  import -window "${window:-root}" "$1"
  kill $program
' bash "$shot"
echo "No display: the window was shown on a virtual display; its screenshot is $shot"
