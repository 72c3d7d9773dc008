#!/usr/bin/env bash
# Builds Pellumor.exe the way Karvelo's Windows program was made before it became one file, for
# the benchmark to compare with: against the Qt for Windows as DLLs (scripts/windows-qt.sh
# --shared, built once into the cache when missing), with the run-times as DLLs, in a folder with
# every DLL and plugin it loads, stripped as that program's were. Prints the folder's path as its last line.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

qt=$(bash scripts/windows-qt.sh --shared | tail -1)
build="build-windows-dll"
bash scripts/windows-configure.sh "$qt" $build -DKARVELO_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS=
cmake --build $build --parallel "$(nproc)" --target Pellumor > /dev/null
folder=$build/Karvelo-dll
rm -rf "$folder"
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/Pellumor.exe" $build/app/Pellumor.exe

# The plugins Qt loads for the window: the platform, the style, and JPEG for the soccer ball.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll; do
  mkdir -p "$folder/$(dirname $plugin)"
  cp "$qt/plugins/$plugin" "$folder/$plugin"
done

# Every DLL the executable and the plugins import, found among Qt's and the mingw-w64 run-time's,
# and what those import in turn; the system's own DLLs are left to Windows.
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
        x86_64-w64-mingw32-strip -o "$folder/$dll" "$dir/$dll"  # the run-times ship with their symbols
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done
echo "$PWD/$folder"
