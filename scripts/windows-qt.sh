#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source package, of exactly the
# version of the Linux Qt installed here, with Debian's mingw-w64, and installs it into a cache
# outside the work tree. Prints the installed prefix as its last line. The prefix is named by Qt's
# version, the compiler's version and a digest of the options, and is reused whenever it is
# complete. Two runs at once (two checkouts, say) take turns (scripts/cached.sh): the second
# waits for the first, then finds its result.
#
#   bash scripts/windows-qt.sh          KARVELO_CACHE chooses the cache (default ~/.cache/karvelo)
#   bash scripts/windows-qt.sh --shared the same Qt as DLLs, not optimised for size: what Karvelo
#                                       was built with before it became one file, which the
#                                       benchmark still compares with (bench/desktop.sh)
#
# Core, Gui, Widgets and Test as static libraries, optimised for size, every function and datum in
# a section of its own so that a program's link keeps only what it uses; the windows, offscreen
# and minimal platform plugins; the windowsvista style; the image formats. No OpenGL, network, SQL,
# D-Bus or XML. The installed Linux Qt is the host Qt: its moc, rcc and uic serve the cross build.
# About 35 minutes on two cores. Only the private apt configuration under the cache learns of the
# deb-src entry: the system's apt set-up is not touched.
#
# The prefix keeps, in source/, the source package the libraries were built from (its .dsc and
# tarballs: the corresponding source that the LGPL asks a program linking Qt statically to offer)
# and the build's records of which source file went into which object of which library
# (build.ninja), which sources and headers each object was compiled from (`ninja -t deps`), and
# compile_commands.json: from these scripts/notices/ names what a program holds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/deps.sh" \
  cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools xz-utils \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

cache="${KARVELO_CACHE:-$HOME/.cache/karvelo}"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)  # 6.4.2+dfsg-10 and the like
upstream=${qt_version%%-*}; upstream=${upstream%%+*}
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)

# Why three of these: tabletevent - Debian's +dfsg source drops src/3rdparty/wintab and
# mingw-w64 has no wintab.h; directwrite3 - with direct2d off, the windows plugin of 6.4.2 still
# needs the DirectWrite font database that only direct2d builds; androiddeployqt - Debian's own
# cross-building patch turns it on. A static build turns on gc_binaries by itself.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_optimize_size=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_androiddeployqt=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
)
kind=static
if [ "${1:-}" = --shared ]; then
  # DLLs that link the run-times as DLLs too (libstdc++-6, libgcc_s_seh-1, libwinpthread-1).
  kind=shared
  options=("${options[@]/-DBUILD_SHARED_LIBS=OFF/-DBUILD_SHARED_LIBS=ON}")
  options=("${options[@]/-DFEATURE_optimize_size=ON/-DCMAKE_EXE_LINKER_FLAGS=}")
fi
digest=$( (printf '%s\n' "${options[@]}"; cat "$root/cmake/mingw-w64.cmake") | sha256sum | cut -c1-10)
prefix="$cache/qt-$qt_version-mingw-gcc$gcc_version-$kind-$digest"

build_qt() {
  work="$cache/qt-build-$qt_version-$digest"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/sources.list.d"

  # A deb-src entry with the archives and suites of the system's own binary entries.
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || { echo "windows-qt: $sources not found" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$sources" > "$work/apt/sources.list.d/debian-src.sources"
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
               -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
               -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o APT::Sandbox::User=root)
  echo "windows-qt: fetching the source of qt6-base $qt_version"
  apt-get "${apt_options[@]}" update -qq
  mkdir -p "$work/source"
  (cd "$work/source" && apt-get "${apt_options[@]}" source -qq --only-source "qt6-base=$qt_version" > /dev/null)
  source_dir=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-$upstream*" | head -1)
  [ -n "$source_dir" ] || { echo "windows-qt: no source folder of qt6-base $upstream" >&2; exit 1; }

  echo "windows-qt: configuring a $kind Qt $upstream for x86_64-w64-mingw32 (gcc $gcc_version) into $prefix"
  cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log"
  echo "windows-qt: building (about 35 minutes on two cores; log $work/build.log)"
  cmake --build "$work/build" --parallel "$(nproc)" > "$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" --strip > "$work/install.log"

  # The source package as fetched, and the build's records, compressed.
  mkdir -p "$prefix/source"
  find "$work/source" -maxdepth 1 -type f -exec cp {} "$prefix/source/" \;
  xz -6 -c "$work/build/build.ninja" > "$prefix/source/build.ninja.xz"
  xz -6 -c "$work/build/compile_commands.json" > "$prefix/source/compile_commands.json.xz"
  ninja -C "$work/build" -t deps | xz -6 > "$prefix/source/deps.txt.xz"
  echo "$work/build" > "$prefix/source/build-folder"
  touch "$prefix/.complete"  # only a whole installation counts; anything less is built again
  rm -rf "$work"
}

source "$root/scripts/cached.sh"
cached_build "$prefix" build_qt
echo "$prefix"
