#!/usr/bin/env bash
# Runs one Windows program of a Karvelo build under Wine, in the prefix of scripts/wine/prefix.sh:
#   KARVELO_WINEPREFIX=<prefix> KARVELO_WINEPATH=<DLL folders;...> run.sh PROGRAM.exe [ARGUMENTS...]
# Quiet, without Mono or Gecko, with the DLL folders on the program's path. Wine drops the Unix
# variables whose names start with QT_, so they are handed over through withenv.exe: what a test
# sets (QT_QPA_PLATFORM, QT_SCALE_FACTOR) reaches the program as on Windows. The exit status is
# the program's.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
export WINEPREFIX="$KARVELO_WINEPREFIX" WINEPATH="${KARVELO_WINEPATH:-}"

program=$1
shift
case "$program" in
  /*) program="Z:${program//\//\\}" ;;  # Wine's drive Z: is the Unix root
esac
assignments=()
while IFS='=' read -r name value; do
  assignments+=("$name=$value")
done < <(env | grep '^QT_' || true)
exec "$wine" "$WINEPREFIX/withenv.exe" "${assignments[@]}" -- "$program" "$@"
