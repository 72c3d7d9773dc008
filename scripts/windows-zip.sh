#!/usr/bin/env bash
# Builds Pellumor.exe for 64-bit Windows (the cached Qt for Windows first, when it is missing) and
# packs it as a folder that runs where it is unzipped, with nothing to install and nothing written
# outside it: Pellumor.exe, the Qt and mingw-w64 runtime DLLs it imports, the platform, style and
# image-format plugins it loads. Qt's Chinese texts are compiled into Pellumor.exe. Prints the
# path of build-windows/Karvelo-<version>-win64.zip as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh tests
qt=$(bash scripts/windows-qt.sh | tail -1)
build=build-windows-zip
if [ ! -f $build/CMakeCache.txt ]; then
  "$qt/bin/qt-cmake" -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > /dev/null
fi
cmake --build $build --parallel "$(nproc)" --target Pellumor > /dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $build/CMakeCache.txt)
name=Karvelo-$version-win64
folder=$build/$name
rm -rf "$folder" "$build/$name.zip"
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/Pellumor.exe" $build/app/Pellumor.exe

# The plugins Qt loads for the window: the platform, the style, and JPEG for the soccer ball.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll imageformats/qico.dll; do
  mkdir -p "$folder/$(dirname $plugin)"
  cp "$qt/plugins/$plugin" "$folder/$plugin"
done

# Every DLL the executable and the plugins import, found among Qt's and the mingw-w64 runtime's,
# and what those import in turn; the system's own DLLs (kernel32 and the like) are left to Windows.
dll_folders=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
imports_of() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
pending=("$folder/Pellumor.exe" "$folder"/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports_of "$file"); do
    [ -f "$folder/$dll" ] && continue
    for dir in "${dll_folders[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$folder/$dll"
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done

(cd $build && zip -q -r -9 "$name.zip" "$name")
echo "$PWD/$build/$name.zip"
