#!/usr/bin/env bash
# Runs one Windows program of a Karvelo build under Wine, in the prefix of scripts/wine/prefix.sh:
#   KARVELO_WINEPREFIX=<prefix> KARVELO_WINEPATH=<DLL folders;...> run.sh PROGRAM.exe [ARGUMENTS...]
# Quiet, without Mono or Gecko, with the DLL folders on the program's path. Wine drops the Unix
# variables whose names start with QT_, so they are handed over through withenv.exe: what a test
# sets (QT_QPA_PLATFORM, QT_SCALE_FACTOR) reaches the program as on Windows. The exit status is
# the program's; its standard output and error come out together, on standard output.
#
# Rarely (twice in some thousands of test runs under ctest) a program ends in failure within a
# tenth of a second, before it has written anything, and passes when run again; where Wine
# stumbles is not known. Every program run here writes something before it can fail (a test its
# header, withenv.exe its reason), so a failure without output is such a start: it is said on
# standard error and the program is started once more. A second one stands.
set -euo pipefail
# shellcheck source=env.sh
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

output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  "$wine" "$WINEPREFIX/withenv.exe" "${assignments[@]}" -- "$program" "$@" 2>&1 | tee "$output" && status=0 || status=${PIPESTATUS[0]}
  [ "$status" -ne 0 ] && [ ! -s "$output" ] || exit "$status"
  echo "wine-run: $program ended with status $status before writing anything (attempt $attempt of 2)" >&2
done
exit "$status"
