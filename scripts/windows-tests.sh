#!/usr/bin/env bash
# Cross-compiles the widget-free core (run-time services and the arithmetic of every page) with
# its unit tests for 64-bit Windows, using Debian's mingw-w64, and runs the tests under Wine.
# Headless: Wine's console programs need no display. Idempotent: the build tree build-windows/
# (with Wine's private prefix in build-windows/wine) is reused and only what changed is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."

# libgtest-dev: the GoogleTest sources, built for Windows here; the posix thread model of
# mingw-w64, which std::thread needs; windres for the resource script; Wine to run the tests.
bash scripts/deps.sh \
  cmake ninja-build libgtest-dev \
  g++-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 \
  wine64

# Debian's wine64 installs its loader and server under /usr/lib/wine; the wine package would
# add wrappers on the PATH.
find_wine_program() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null; then command -v "$name"; return; fi
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; return; fi
  done
  echo "Wine not found ($*)" >&2
  exit 1
}
wine=$(find_wine_program wine64 wine)
wineserver=$(find_wine_program wineserver)

build=build-windows
# The same settings as the toolchain file gives the tests' emulator: quiet, private prefix, no
# Mono or Gecko installers, no display.
export WINEDEBUG=-all
export WINEPREFIX=$PWD/$build/wine
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f $build/CMakeCache.txt ]; then
  cmake -S . -B $build -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DKARVELO_CORE_ONLY=ON
elif ! grep -q '^KARVELO_WINE:FILEPATH=/' $build/CMakeCache.txt; then
  cmake -S . -B $build  # configured before Wine was there: the toolchain looks for it again
fi

mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  # Without a 32-bit Wine it says it cannot open syswow64\rundll32.exe; nothing needs that.
  "$wine" wineboot --init >/dev/null 2>&1 || true
  "$wineserver" -w  # the registry files are written when that server ends
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot could not create $WINEPREFIX" >&2; exit 1; }
fi
# One Wine server for the whole run, so that each of the hundreds of test processes starts in a
# fraction of a second; it goes when the script ends, however it ends.
"$wineserver" -p || true  # fails when one runs already, which serves as well
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The first program of a fresh server also starts Wine's own services, which takes seconds:
# done here, it cannot run into the time limit of reading a test list.
"$wine" cmd /c exit 0

cmake --build $build --parallel 2
# The test processes mostly wait for the Wine server: more of them than cores keeps both busy.
ctest --test-dir $build --output-on-failure --parallel 4 --timeout 300
