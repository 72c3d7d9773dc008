#!/usr/bin/env bash
# Makes Karvelo's Debian package, build/karvelo_<version>_amd64.deb, and prints its path last.
# Installs what that needs (scripts/deps.sh package: what the program needs, dpkg-dev and
# python3), builds the program alone in build/ (Release, no tests) with its manual pages, copyright
# file and metainfo, and packs it with CPack, which refuses a package that lacks any of them.
# The package is the same bytes for the same commit, wherever, whenever and under whatever umask
# it is made: its files are dated by the commit (SOURCE_DATE_EPOCH, unless one is given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
for tool in python3 dpkg-shlibdeps gzip; do
  command -v "$tool" > /dev/null || { echo "package.sh: $tool is missing, and the package needs it" >&2; exit 1; }
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$PWD" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

# As dpkg-buildpackage does: what the build makes is readable by all, whatever the caller's umask.
umask 022
# Configured every time, so that a python3 installed since the last time is found.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF > /dev/null
cmake --build build --parallel "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
deb="build/karvelo_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd build && cpack -G DEB > cpack.log 2>&1) || {
  sed -n '/CMake Error\|CPack Error/,$p' build/cpack.log >&2
  echo "package.sh: no package was made (the whole log: build/cpack.log)" >&2
  exit 1
}
[ -f "$deb" ] || { echo "package.sh: cpack did not make $deb (see build/cpack.log)" >&2; exit 1; }
echo "$PWD/$deb"
