#!/usr/bin/env bash
# Rebuilds the Windows zip from the source tarball inside it, as a person who downloaded the zip
# would: unpacked at another path, without git, under another umask, minutes after the first
# build, against the Qt for Windows that the cache already holds. The zip built there must be the
# same bytes as the zip given, Pellumor.exe included; where it is not, diffoscope says why.
#   bash scripts/windows-repro.sh ZIP
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d /tmp/karvelo-rebuild.XXXXXX)
trap 'rm -rf "$work"' EXIT

unzip -q "$zip" -d "$work/zip"
tarball=$(find "$work/zip" -name 'Karvelo-*-source.tar.gz' | head -1)
[ -n "$tarball" ] || { echo "windows-repro: $zip holds no source tarball" >&2; exit 1; }
mkdir "$work/source"
tar -xzf "$tarball" -C "$work/source"
tree=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -1)
[ ! -e "$tree/.git" ] || { echo "windows-repro: the tarball holds a git repository" >&2; exit 1; }

# The compiler cache is shared, with paths taken relative to the unpacked tree.
export CCACHE_BASEDIR="$tree"
rebuilt=$( (umask 077; bash "$tree/scripts/windows-zip.sh") | tail -1)
if cmp -s "$zip" "$rebuilt"; then
  echo "windows-repro: $(basename "$zip") rebuilt from its own source tarball at $tree: the same $(stat -c %s "$zip") bytes"
  exit 0
fi
echo "windows-repro: the zip rebuilt from its source tarball differs from $zip" >&2
diffoscope --text - --max-report-size 200000 "$zip" "$rebuilt" >&2 || true
exit 1
