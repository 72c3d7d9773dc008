#!/usr/bin/env bash
# Builds the Debian package of a build tree into a scratch folder and holds it to Debian's own
# rules: lintian reports no error and no warning, the desktop entry passes desktop-file-validate,
# and the package carries its copyright file, changelog and manual page.
#   check-package.sh <build tree> <scratch folder>
set -euo pipefail
tree=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
(cd "$tree" && cpack -G DEB -B "$work" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work" -maxdepth 1 -name 'karvelo_*.deb' | head -1)
[ -n "$deb" ] || { echo "check-package: cpack made no package" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/Pellumor usr/share/doc/karvelo/copyright usr/share/doc/karvelo/changelog.gz \
            usr/share/man/man1/Pellumor.1.gz usr/share/applications/karvelo.desktop; do
  grep -q " \./$path\$" <<< "$contents" || { echo "check-package: $path is not in the package" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/karvelo.desktop"
# Errors and warnings fail; the informational tags are printed for whoever reads the log.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "check-package: $(basename "$deb") passes lintian and desktop-file-validate"
