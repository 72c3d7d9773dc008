#!/usr/bin/env bash
# Builds the Debian package of a build tree into a scratch folder, as scripts/package.sh makes it,
# and holds it to Debian's own rules and to its own promises (ctest: debian_package):
#  - it holds the program, its desktop entry, metainfo, copyright file, changelog, README and both
#    manual pages, and its Depends names Qt and the C library;
#  - lintian reports no tag at all, pedantic ones included; desktop-file-validate and
#    appstreamcli validate pass; hardening-check finds the program hardened;
#  - it is reproducible: the program alone, built again from a copy of the sources at another
#    path, under another umask and at another time, by scripts/package.sh, gives the same bytes.
#   check-package.sh <build tree> <scratch folder> <source folder>
set -euo pipefail
tree=$1 work=$2 source=$3
fail() { echo "check-package: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/first"

# The package's files are dated by the commit, as scripts/package.sh dates them.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ "$(git -C "$source" rev-parse --show-toplevel 2> /dev/null)" = "$source" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog" | head -1)" +%s)
  fi
fi
export SOURCE_DATE_EPOCH
(umask 022 && cd "$tree" && cpack -G DEB -B "$work/first" > "$work/first/cpack.log" 2>&1) \
  || { cat "$work/first/cpack.log"; fail "cpack made no package"; }
deb=$(find "$work/first" -maxdepth 1 -name 'karvelo_*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no package"

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/Pellumor usr/share/applications/karvelo.desktop \
            usr/share/metainfo/com.example.karvelo.metainfo.xml \
            usr/share/doc/karvelo/copyright usr/share/doc/karvelo/changelog.gz usr/share/doc/karvelo/README.md.gz \
            usr/share/man/man1/Pellumor.1.gz usr/share/man/zh_CN/man1/Pellumor.1.gz; do
  grep -q " \./$path\$" <<< "$contents" || fail "$path is not in the package"
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," =~ ,\ ${library}[\ ,] ]] || fail "Depends lacks $library: $depends"
done
echo "check-package: Depends: $depends"

root=$work/first/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/karvelo.desktop"
# The metainfo as installed, the entry and icons it names beside it; then, as a packager who
# publishes the screenshots would build it, with them (screenshots.invalid is a domain reserved
# never to exist, standing for that packager's address).
appstreamcli validate-tree --no-net --pedantic --strict "$root"
cmake -DIN="$source/packaging/com.example.karvelo.metainfo.xml" \
      -DOUT="$work/screenshots/com.example.karvelo.metainfo.xml" \
      -DSCREENSHOT_URL=https://screenshots.invalid/karvelo/ -P "$source/packaging/metainfo.cmake"
grep -q 'page-3-result.png</image>' "$work/screenshots/com.example.karvelo.metainfo.xml" \
  || fail "the metainfo made with a screenshot address lists no screenshots"
appstreamcli validate --no-net --pedantic --strict "$work/screenshots/com.example.karvelo.metainfo.xml"
# PIE, the stack protector, RELRO and BIND_NOW. Not decided on this binary: control-flow
# protection, which needs the C library's start files to be marked for it, and Debian 12's are
# not; and fortify, which hardening-check sees only through the checked variants of the calls
# it protects, and Pellumor's only such calls, memcpy, memmove and memset into buffers sized at
# run time, have none (the report lists them as unprotected).
hardening-check --verbose --nocfprotection --nofortify "$root/usr/bin/Pellumor"
# Every tag fails, the pedantic ones too; experimental ones are shown.
lintian --fail-on error,warning,info,pedantic --display-info --pedantic --display-experimental "$deb" \
  2> >(grep -v 'running with root privileges' >&2)
echo "check-package: $(basename "$deb") passes lintian, desktop-file-validate, appstreamcli and hardening-check"

# The same package made again by scripts/package.sh, from a copy of the sources at another path
# and under umask 077, and built there (program and package files alone; through ccache when the
# first tree was).
copy=$work/second/karvelo-source
mkdir -p "$copy"
(
  umask 077
  cd "$source"
  if [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$source" ]; then
    git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
      [ -e "$file" ] && printf '%s\0' "$file"
    done | tar --null -T - -cf - | tar -xf - -C "$copy"
  else
    tar --exclude='./build*' -cf - . | tar -xf - -C "$copy"
  fi
)
[ -z "${CCACHE_DIR:-}" ] || export CCACHE_BASEDIR=$copy
second=$( (umask 077 && bash "$copy/scripts/package.sh" 2> "$work/second/package.log" | tail -1) ) \
  || { cat "$work/second/package.log" >&2; fail "scripts/package.sh made no package from the copy"; }
if ! cmp "$deb" "$second"; then
  if command -v diffoscope > /dev/null; then diffoscope --text - "$deb" "$second" | head -200 >&2 || true; fi
  fail "the package made again at $copy differs from $deb"
fi
echo "check-package: made again by scripts/package.sh at another path, the package is the same bytes"
