#!/usr/bin/env bash
# Installs, as root on Debian, whatever the build, the tests or a headless run still lack, or,
# given package names, whatever of those is missing. Fast and silent when everything is there.
#   scripts/deps.sh                  the build, the tests and the headless run
#   scripts/deps.sh wine64 ...       only the packages named
set -euo pipefail

packages=("$@")
[ $# -gt 0 ] || packages=(
  g++ cmake ninja-build pkgconf
  clang libclang-rt-14-dev clang-format  # the sanitizer build and the format check
  qt6-base-dev libgtest-dev
  fonts-arphic-uming            # a Song-style face standing in for 宋体
  xvfb xauth x11-utils imagemagick  # a virtual display and its screenshot where there is none
  binutils-mingw-w64-x86-64     # windres: the Windows resource script is compiled in the tests
)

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
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
