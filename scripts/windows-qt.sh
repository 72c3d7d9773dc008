#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows with Debian's mingw-w64 and installs it into a cache
# outside the work tree. Prints the installed prefix as its last line. By default the source is
# Debian's own qt6-base source package, of exactly the version of the Linux Qt installed here; a
# Qt source of your own (a modified one, say) can be given instead. Either way Karvelo's few
# patches (scripts/qt-patches/, each saying why) are applied to a copy of it first:
#
#   bash scripts/windows-qt.sh                       Debian's qt6-base source
#   bash scripts/windows-qt.sh --source DIR|TARBALL  a qtbase source folder or tarball of your own
#   bash scripts/windows-qt.sh --shared              the same Qt as DLLs, not optimised for size:
#                                                    what the benchmark compares the one-file
#                                                    program with (bench/windows-dll-folder.sh)
#
# The prefix is named by the source (Debian's version, or a digest of your source), the
# compiler's version and a digest of the options, and is reused whenever it is complete. Two runs
# at once (two checkouts, say) take turns (scripts/cached.sh): the second waits for the first, then
# finds its result. KARVELO_CACHE chooses the cache (default ~/.cache/karvelo).
#
# Core, Gui, Widgets and Test as static libraries, optimised for size, every function and datum in
# a section of its own so that a program's link keeps only what it uses; the windows, offscreen
# and minimal platform plugins; the windowsvista style; the image formats. The installed Linux Qt
# is the host Qt: its moc, rcc and uic serve the cross build. About 35 minutes on two cores. Only
# the private apt configuration under the cache learns of the deb-src entry: the system's apt
# set-up is not touched.
#
# The prefix keeps, in source/, what the libraries were built from (Debian's .dsc and tarballs,
# the corresponding source that the LGPL asks a program linking Qt statically to offer; or your
# tarball, or the license files of your folder, and a note of which it was) and the build's
# records of which source file went into which object of which library (build.ninja), which
# sources and headers each object was compiled from (`ninja -t deps`), and compile_commands.json:
# from these scripts/notices/ names what a program holds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

kind=static user_source=
while [ $# -gt 0 ]; do
  case "$1" in
    --shared) kind=shared ;;
    --source) user_source=$(realpath "${2:?windows-qt: --source needs a folder or a tarball}"); shift ;;
    *) echo "windows-qt: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

bash "$root/scripts/deps.sh" \
  cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools xz-utils python3 \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

cache="${KARVELO_CACHE:-$HOME/.cache/karvelo}"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)  # 6.4.2+dfsg-10 and the like
upstream=${qt_version%%-*}; upstream=${upstream%%+*}
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)

# Why these: tabletevent - Debian's +dfsg source drops src/3rdparty/wintab and mingw-w64 has no
# wintab.h; directwrite3 - with direct2d off, the windows plugin of 6.4.2 still needs the
# DirectWrite font database that only direct2d builds; androiddeployqt - Debian's own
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
# What the window never uses, left out of the size of Pellumor.exe. A static link keeps a class as
# soon as anything names it: QWidget names the graphics view and effects, QLabel pictures and
# movies, QApplication style sheets, QTextEdit Markdown, and the styles ask of every kind of widget
# whether the one they draw is one (qobject_cast), which keeps that kind's meta-object and with
# it all its methods.
options+=(
  # Core: no MIME type is looked up, no regular expression matched, dates are Gregorian only,
  # and SHA-3 (which the Direct3D rendering hardware interface hashes with) takes little room.
  -DFEATURE_mimetype=OFF -DFEATURE_regularexpression=OFF
  -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_sha3_fast=OFF
  # Gui: plain text only, nothing saved as ODF or PDF, no QPicture or QMovie in a label, no style
  # sheet, no What's This, no file-system model, no JPEG (the pictures are PNG).
  -DFEATURE_jpeg=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  -DFEATURE_pdf=OFF -DFEATURE_picture=OFF -DFEATURE_movie=OFF
  -DFEATURE_cssparser=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_whatsthis=OFF
  -DFEATURE_filesystemmodel=OFF
  # Widgets that the window never shows. It shows a tab widget, labels, line edits, plain text
  # boxes, push and tool buttons, a month calendar (a table view, a spin box and a menu), context
  # menus, tooltips, scroll bars and message boxes, which all stay; and the group box, which the
  # windowsvista style asks for by name.
  -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF -DFEATURE_mainwindow=OFF -DFEATURE_toolbar=OFF -DFEATURE_menubar=OFF
  -DFEATURE_statusbar=OFF -DFEATURE_statustip=OFF -DFEATURE_splitter=OFF -DFEATURE_toolbox=OFF
  -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_progressbar=OFF
  -DFEATURE_commandlinkbutton=OFF -DFEATURE_radiobutton=OFF -DFEATURE_splashscreen=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_combobox=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_columnview=OFF -DFEATURE_listwidget=OFF
  -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF
  -DFEATURE_fscompleter=OFF -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF
  -DFEATURE_fontdialog=OFF -DFEATURE_inputdialog=OFF -DFEATURE_progressdialog=OFF
  -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_undoview=OFF -DFEATURE_scroller=OFF
)
if [ "$kind" = shared ]; then
  # DLLs that link the run-times as DLLs too (libstdc++-6, libgcc_s_seh-1, libwinpthread-1).
  options=("${options[@]/-DBUILD_SHARED_LIBS=OFF/-DBUILD_SHARED_LIBS=ON}")
  options=("${options[@]/-DFEATURE_optimize_size=ON/-DCMAKE_EXE_LINKER_FLAGS=}")
fi

# The source's name in the prefix: Debian's version, or a digest of the tarball's bytes or of the
# folder's file names, sizes and times (so that an edit makes a new prefix).
if [ -z "$user_source" ]; then
  source_name=$qt_version
elif [ -f "$user_source" ]; then
  source_name=user-$(sha256sum < "$user_source" | cut -c1-12)
elif [ -d "$user_source" ]; then
  source_name=user-$( (cd "$user_source" && find . -type f -printf '%P %s %T@\n' | LC_ALL=C sort) | sha256sum | cut -c1-12)
else
  echo "windows-qt: $user_source is neither a folder nor a tarball" >&2; exit 2
fi
patches=("$root"/scripts/qt-patches/*.patch)
digest=$( (printf '%s\n' "${options[@]}"; cat "$root/cmake/mingw-w64.cmake" "${patches[@]}") | sha256sum | cut -c1-10)
prefix="$cache/qt-$source_name-mingw-gcc$gcc_version-$kind-$digest"

# Fetches Debian's qt6-base source package into $1 and prints the folder it unpacked.
fetch_debian_source() {
  local apt=$work/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
  # A deb-src entry with the archives and suites of the system's own binary entries.
  local sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || { echo "windows-qt: $sources not found" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$sources" > "$apt/sources.list.d/debian-src.sources"
  local apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                     -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
                     -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o APT::Sandbox::User=root)
  echo "windows-qt: fetching the source of qt6-base $qt_version" >&2
  apt-get "${apt_options[@]}" update -qq
  mkdir -p "$1"
  (cd "$1" && apt-get "${apt_options[@]}" source -qq --only-source "qt6-base=$qt_version" > /dev/null)
  find "$1" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-$upstream*" | head -1
}

# Applies Karvelo's patches (scripts/qt-patches/, each saying why) to the source in $1, but those
# that a user's own source already holds.
apply_patches() {
  local patch
  for patch in "${patches[@]}"; do
    if patch -d "$1" -p1 -R -s -f --dry-run < "$patch" > /dev/null 2>&1; then
      echo "windows-qt: the source already holds $(basename "$patch")"
    elif ! patch -d "$1" -p1 -s -f < "$patch"; then
      echo "windows-qt: $(basename "$patch") does not apply to $1" >&2
      exit 1
    fi
  done
}

# Keeps in $prefix/source what the notices read the Qt's license metadata from, and a note of it.
keep_source() {
  local source_dir=$1 kept=$prefix/source
  mkdir -p "$kept/patches"
  cp "${patches[@]}" "$kept/patches/"
  if [ -z "$user_source" ]; then
    find "$work/source" -maxdepth 1 -type f -exec cp {} "$kept/" \;
    printf 'debian qt6-base %s\n' "$qt_version" > "$kept/origin"
  elif [ -f "$user_source" ]; then
    cp "$user_source" "$kept/"
    printf 'user %s %s\n' "$(sha256sum < "$user_source" | cut -d' ' -f1)" "$(basename "$user_source")" > "$kept/origin"
  else
    # The license files and attribution files of the folder, under a top folder as in a tarball.
    (cd "$(dirname "$source_dir")" && find "$(basename "$source_dir")" -type f \
       \( -name qt_attribution.json -o -path '*/LICENSES/*' -o -iname '*licen[cs]e*' -o -iname '*copying*' \) -print0 |
       LC_ALL=C sort -z | tar --null -T - -cJf "$kept/license-files.tar.xz")
    printf 'user %s %s\n' "$source_name" "$user_source" > "$kept/origin"
  fi
}

build_qt() {
  work="$cache/qt-build-$source_name-$kind-$digest"
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  local source_dir
  if [ -z "$user_source" ]; then
    source_dir=$(fetch_debian_source "$work/source")
  else
    # A copy, so that the patches below never touch the user's own files.
    mkdir -p "$work/source"
    if [ -f "$user_source" ]; then tar -xf "$user_source" -C "$work/source"; else cp -a "$user_source" "$work/source/"; fi
    source_dir=$(dirname "$(find "$work/source" -maxdepth 2 -name .cmake.conf | head -1)")
  fi
  [ -f "$source_dir/.cmake.conf" ] || { echo "windows-qt: no qtbase source in ${user_source:-$work/source}" >&2; exit 1; }
  apply_patches "$source_dir"

  # No path of this machine in the libraries, whatever a source file says of its own name.
  local path_maps=("-ffile-prefix-map=$work/build=/qt-build" "-ffile-prefix-map=$source_dir=/qt-source")
  echo "windows-qt: configuring a $kind Qt for x86_64-w64-mingw32 (gcc $gcc_version) from $source_dir into $prefix"
  cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_C_FLAGS="${path_maps[*]}" -DCMAKE_CXX_FLAGS="${path_maps[*]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log"
  echo "windows-qt: building (about 35 minutes on two cores; log $work/build.log)"
  cmake --build "$work/build" --parallel "$(nproc)" > "$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" --strip > "$work/install.log"

  # What it was built from, and the build's records, compressed.
  keep_source "$source_dir"
  xz -6 -c "$work/build/build.ninja" > "$prefix/source/build.ninja.xz"
  xz -6 -c "$work/build/compile_commands.json" > "$prefix/source/compile_commands.json.xz"
  ninja -C "$work/build" -t deps | xz -6 > "$prefix/source/deps.txt.xz"
  echo "$work/build" > "$prefix/source/build-folder"
  echo "$source_dir" > "$prefix/source/source-folder"
  touch "$prefix/.complete"  # only a whole installation counts; anything less is built again
  rm -rf "$work"
}

# shellcheck source=cached.sh
source "$root/scripts/cached.sh"
cached_build "$prefix" build_qt
echo "$prefix"
