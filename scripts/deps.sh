#!/usr/bin/env bash
# Installs, as root on Debian, whatever is missing of a set of packages. Fast and silent when
# everything is there.
#   scripts/deps.sh program          what building and running the program needs
#   scripts/deps.sh package          that, and what making its Debian package needs
#   scripts/deps.sh windows          what building the Windows zip needs
#   scripts/deps.sh tests            what the whole test command needs besides
#   scripts/deps.sh NAME ...         only the packages named
set -euo pipefail

case "${1:-}" in
  program|package)
    packages=(
      g++ cmake ninja-build
      dpkg-dev                      # dpkg-buildflags: the hardening flags; dpkg-shlibdeps: Depends
      qt6-base-dev                  # Qt Widgets
      fonts-arphic-uming            # a Song-style face standing in for 宋体
    )
    if [ "$1" = package ]; then
      packages+=(python3)           # the package's copyright file (scripts/notices/)
    # Without a display the program is shown on a virtual one and photographed there.
    elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      packages+=(xvfb x11-utils imagemagick)
    fi
    ;;
  windows|tests)
    # Building the Windows zip: the mingw-w64 compilers, the host Qt's tools, and what the Qt for
    # Windows is built with; GCC's source, whose notices of the code inside libstdc++ the zip's
    # third-party notices quote.
    packages=(
      g++ cmake ninja-build perl dpkg-dev xz-utils python3 qt6-base-dev qt6-base-dev-tools
      binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix gcc-12-source
    )
    if [ "$1" = tests ]; then
      packages+=(
        pkgconf fonts-arphic-uming libgtest-dev ccache
        lintian desktop-file-utils     # Debian's checks of the package
        appstream devscripts          # its metainfo, and hardening-check
        x11-utils                     # xprop: the window's names (desktop_tie)
        qt6-base-private-dev          # the accessibility tests switch Qt's accessibility on
        # Orca, headless, reading the program (app/tests/orca)
        orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox xvfb xdotool dbus-x11 at-spi2-core
        clang libclang-rt-14-dev clang-format  # the sanitizer build and the format check
        shellcheck pyflakes3          # the format check of the shell scripts and Python programs
        wine64 fonts-wine fonts-dejavu-core xvfb zip unzip xdotool xclip imagemagick  # under Wine
        diffoscope-minimal            # what differs when two builds of one commit are not the same
      )
    fi
    ;;
  *) packages=("$@") ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}. Run this as root, or install them with apt-get." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
