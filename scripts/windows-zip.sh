#!/usr/bin/env bash
# Builds Pellumor.exe for 64-bit Windows against the static Qt for Windows and packs what a person
# downloads: Karvelo-<version>-win64.zip, one folder that holds
#   Pellumor.exe                      the whole program: Qt, its plugins and the run-times linked in
#   说明.txt                           what it is, in Chinese
#   重新链接说明.txt                   how to rebuild Pellumor.exe against a modified Qt, in Chinese
#   LICENSE.txt                       Karvelo's MIT License
#   THIRD-PARTY-NOTICES.txt           the licenses and notices of everything else in Pellumor.exe,
#                                     made from the sources' own metadata (scripts/notices/)
#   Karvelo-<version>-source.tar.gz   Karvelo's complete source, of the commit built
# and beside the zip the qt6-base source package the Qt was built from (when it is Debian's).
# Runs from a git checkout or from the unpacked source tarball (no git needed), and gives the same
# bytes for the same commit: everything is dated by the commit (SOURCE_DATE_EPOCH).
#   bash scripts/windows-zip.sh                       against Debian's Qt, built once into the cache
#   bash scripts/windows-zip.sh --qt-source DIR|TAR   against a Qt built from a source of your own
#   KARVELO_QT=PREFIX bash scripts/windows-zip.sh     against a Qt that scripts/windows-qt.sh built
# Prints the path of build-windows-zip/Karvelo-<version>-win64.zip as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows
if [ "${1:-}" = --qt-source ]; then
  qt=$(bash scripts/windows-qt.sh --source "${2:?windows-zip: --qt-source needs a folder or a tarball}" | tail -1)
else
  qt=${KARVELO_QT:-$(bash scripts/windows-qt.sh | tail -1)}
fi
build="build-windows-zip"
read -r _ epoch < <(python3 scripts/sourcearchive.py commit)
export SOURCE_DATE_EPOCH=$epoch  # the linker and strip date Pellumor.exe by it
bash scripts/windows-configure.sh "$qt" $build -DKARVELO_TESTS=OFF
cmake --build $build --parallel "$(nproc)" --target Pellumor > /dev/null
cache_value() { sed -n "s/^$1:[A-Z]*=//p" $build/CMakeCache.txt; }
version=$(cache_value CMAKE_PROJECT_VERSION)
name=Karvelo-$version-win64
folder=$build/$name
rm -rf "$folder" "$build/$name.zip" "$build"/Karvelo-*-source.tar.gz "$build"/qt6-base_*
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/Pellumor.exe" $build/app/Pellumor.exe

# Texts for Notepad: CR LF line ends; the Chinese ones with a byte-order mark, which every
# Notepad since Windows 7 takes for UTF-8.
for_notepad() { sed -e 's/$/\r/' -e "s/@VERSION@/$version/g" "$1"; }
{ printf '\xef\xbb\xbf'; for_notepad packaging/windows/readme-zh.txt; } > "$folder/说明.txt"
{ printf '\xef\xbb\xbf'; for_notepad packaging/windows/relink-zh.txt; } > "$folder/重新链接说明.txt"
for_notepad LICENSE > "$folder/LICENSE.txt"
source_archive=Karvelo-$version-source.tar.gz
python3 scripts/sourcearchive.py pack "$folder/$source_archive" "Karvelo-$version/"
python3 scripts/notices/notices.py windows --map $build/app/Pellumor.map --qt "$qt" --version "$version" \
  --source-archive "$source_archive" --out "$folder/THIRD-PARTY-NOTICES.txt"
cp "$qt"/source/qt6-base_* "$build/" 2> /dev/null || true

python3 scripts/zipfolder.py "$folder" "$build/$name.zip" "$epoch"
echo "$PWD/$build/$name.zip"
