#!/usr/bin/env bash
# Makes (once) the Wine prefix that Karvelo's Windows programs run in, and prints its path. It
# lives in the cache beside the Qt for Windows, named by Wine's version and a digest of this
# script, and is reused whenever it is complete; two runs at once take turns (scripts/cached.sh).
#
# Besides what wineboot makes: Wine's own fonts in the prefix's Fonts folder (Debian's Wine does
# not find them where the package puts them), and 宋体 as a Chinese Windows has it: SimSun,
# NSimSun, 宋体 and 新宋体 stand for the Song-style AR PL UMing of fonts-arphic-uming (copied into
# the prefix), and the user-interface faces fall back to it for Chinese characters. Like SimSun,
# AR PL UMing holds bitmaps drawn for 11 to 16 pixels per em, which Windows draws instead of grey
# outlines at those sizes; the copy says so (bitmapsizes.cpp), as otherwise its outlines,
# greyed and unhinted, make 9-point text look disabled. Its bitmaps of the full-width
# punctuation, drawn for Taiwan (centred), are moved to where its outlines put them, as the
# mainland writes them (punctuation.cpp checks the comma once the prefix is made). And withenv.exe
# (withenv.cpp), through which scripts/wine/run.sh hands Qt's environment variables over.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=env.sh
source "$here/env.sh"
[ -x "$wine" ] || { echo "wine-prefix: Wine not found" >&2; exit 1; }

cache="${KARVELO_CACHE:-$HOME/.cache/karvelo}"
version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null | tr '~:' '--')
digest=$(cat "$here/prefix.sh" "$here/withenv.cpp" "$here/bitmapsizes.cpp" "$here/punctuation.cpp" | sha256sum | cut -c1-10)
prefix="$cache/wine-$version-$digest"

make_prefix() {
  rm -rf "$prefix"
  mkdir -p "$prefix"
  export WINEPREFIX="$prefix"
  unset DISPLAY WAYLAND_DISPLAY
  # Without a 32-bit Wine it says it cannot open syswow64\rundll32.exe; nothing needs that.
  "$wine" wineboot --init > /dev/null 2>&1 || true
  "$wineserver" -w
  [ -f "$prefix/system.reg" ] || { echo "wine-prefix: wineboot could not create $prefix" >&2; exit 1; }

  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/* "$fonts/"
  g++ -std=c++20 -O2 -o "$prefix/bitmap-sizes" "$here/bitmapsizes.cpp"
  "$prefix/bitmap-sizes" /usr/share/fonts/truetype/arphic/uming.ttc "$fonts/uming.ttc" 16
  rm "$prefix/bitmap-sizes"
  # Qt's offscreen platform reads font files from a folder (QT_QPA_FONTDIR): this one, which also
  # gets the DejaVu faces that some tests ask for by name.
  cp /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/" 2> /dev/null || true

  # The registry file is UTF-16 with a byte-order mark, as regedit reads Chinese names.
  song="AR PL UMing CN"
  link="uming.ttc,$song"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
    printf '"%s (TrueType)"="uming.ttc"\r\n\r\n' "$song"
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    for face in SimSun NSimSun 宋体 新宋体; do printf '"%s"="%s"\r\n' "$face" "$song"; done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
      printf '"%s"=hex(7):%s\r\n' "$face" \
        "$(printf '%s\0\0' "$link" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//')"
    done
  } | iconv -f UTF-8 -t UTF-16 > "$prefix/karvelo-fonts.reg"
  # shellcheck disable=SC1003  # '\\' is tr's escape for one backslash, not a quote escaped
  "$wine" regedit /S "$(printf 'Z:%s' "$prefix/karvelo-fonts.reg" | tr / '\\')" > /dev/null 2>&1
  "$wineserver" -w

  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -o "$prefix/withenv.exe" "$here/withenv.cpp"

  # 宋体 as a Chinese (PRC) Windows draws it: the full-width comma low at the left.
  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -o "$prefix/punctuation.exe" "$here/punctuation.cpp" -lgdi32
  "$wine" "$prefix/punctuation.exe" > "$prefix/punctuation.log" 2>&1 ||
    { cat "$prefix/punctuation.log" >&2; echo "wine-prefix: 宋体 does not draw as on a Chinese Windows" >&2; exit 1; }
  rm "$prefix/punctuation.exe"
  "$wineserver" -w

  touch "$prefix/.complete"
  # A prefix takes some 700 MB: those of other versions of Wine or of this script go, unless another
  # run is making one of them just now (it holds that prefix's lock).
  for other in "$cache"/wine-*/; do
    other=${other%/}
    [ "$other" = "$prefix" ] && continue
    if [ -f "$other.lock" ]; then
      flock -n "$other.lock" rm -rf "$other" "$other.lock" || true
    else
      rm -rf "$other"
    fi
  done
}

# shellcheck source=../cached.sh
source "$here/../cached.sh"
cached_build "$prefix" make_prefix
echo "$prefix"
