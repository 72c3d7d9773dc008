# shellcheck shell=bash
# Sourced by the Wine scripts: where wine and wineserver are (Debian's wine64 package puts them
# into /usr/lib/wine; the wine package adds them to PATH), and a quiet Wine that looks for no
# Mono or Gecko. The caller sets WINEPREFIX.
# shellcheck disable=SC2034  # used by the scripts that source this file
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
# shellcheck disable=SC2034  # used by the scripts that source this file
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
