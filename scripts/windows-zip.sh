#!/usr/bin/env bash
# Builds Pellumor.exe for 64-bit Windows against the static Qt for Windows (scripts/windows-qt.sh,
# built first when missing; KARVELO_QT=<prefix> uses another one) and packs what a person
# downloads: Karvelo-<version>-win64.zip, one folder that holds
#   Pellumor.exe              the whole program: Qt, its plugins and the run-times linked in
#   说明.txt                   what it is, in Chinese
#   LICENSE.txt               Karvelo's MIT License
#   THIRD-PARTY-NOTICES.txt   the licenses and notices of everything else in Pellumor.exe, made
#                             from the sources' own metadata (scripts/notices/)
# and beside the zip the corresponding source the notices name: Karvelo-<version>-source.tar.gz
# (git archive of the commit built) and the qt6-base source package the Qt was built from.
# Prints the path of build-windows-zip/Karvelo-<version>-win64.zip as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh tests
qt=${KARVELO_QT:-$(bash scripts/windows-qt.sh | tail -1)}
build=build-windows-zip
if [ ! -f $build/CMakeCache.txt ]; then
  "$qt/bin/qt-cmake" -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > /dev/null
fi
cmake --build $build --parallel "$(nproc)" --target Pellumor > /dev/null
cache_value() { sed -n "s/^$1:[A-Z]*=//p" $build/CMakeCache.txt; }
version=$(cache_value CMAKE_PROJECT_VERSION)
name=Karvelo-$version-win64
folder=$build/$name
rm -rf "$folder" "$build/$name.zip" "$build"/Karvelo-*-source.tar.gz "$build"/qt6-base_*
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/Pellumor.exe" $build/app/Pellumor.exe

# Texts for Notepad: CR LF line ends; the Chinese one with a byte-order mark, which every
# Notepad since Windows 7 takes for UTF-8.
crlf() { sed 's/$/\r/' "$1"; }
{ printf '\xef\xbb\xbf'; crlf packaging/windows/readme-zh.txt | sed "s/@VERSION@/$version/g"; } > "$folder/说明.txt"
crlf LICENSE > "$folder/LICENSE.txt"
source_archive=Karvelo-$version-source.tar.gz
python3 scripts/notices/notices.py windows --map $build/app/Pellumor.map --qt "$qt" \
  --translation "$(cache_value KARVELO_QT_TRANSLATION)" --version "$version" \
  --source-archive "$source_archive" --out "$folder/THIRD-PARTY-NOTICES.txt"

# The corresponding source: Karvelo's of this commit, and Qt's source package.
git diff --quiet HEAD -- 2> /dev/null ||
  echo "windows-zip: the work tree has changes that $source_archive (of HEAD) does not hold" >&2
git archive --format=tar.gz --prefix="Karvelo-$version/" -o "$build/$source_archive" HEAD
cp "$qt"/source/qt6-base_* "$build/"

# The same bytes from the same commit: every entry dated by the commit.
python3 scripts/zipfolder.py "$folder" "$build/$name.zip" "$(git log -1 --format=%ct)"
echo "$PWD/$build/$name.zip"
