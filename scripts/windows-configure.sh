#!/usr/bin/env bash
# Configures a build tree of Karvelo for 64-bit Windows against a Qt for Windows
# (scripts/windows-qt.sh): once, and again from scratch when the tree was configured against
# another Qt. The one place that knows how a Windows tree is configured.
#   bash scripts/windows-configure.sh QT_PREFIX TREE [CMAKE OPTION...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
qt=$1 tree=$2
shift 2
if [ -f "$tree/CMakeCache.txt" ] && [ "$(cat "$tree/karvelo-qt" 2> /dev/null)" = "$qt" ]; then
  exit 0
fi
rm -rf "$tree"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The toolchain Karvelo's own code is compiled with is chained behind Qt's; the host's moc, rcc
# and uic serve the cross build.
"$qt/bin/qt-cmake" -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@" > "$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "$qt" > "$tree/karvelo-qt"
