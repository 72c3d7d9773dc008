#!/usr/bin/env bash
# Builds Karvelo for 64-bit Windows (the program, every test, the screenshot tool) against the
# static Qt for Windows of scripts/windows-qt.sh, and runs every test under Wine: offscreen, and two
# programs again on the real `windows` platform on a virtual X display. Then builds the zip of
# scripts/windows-zip.sh, reads its notices, starts it in an empty Wine prefix (scripts/wine/zip-smoke.sh)
# and builds it again from its own source tarball (scripts/windows-repro.sh). Idempotent: build-windows/ and
# the cached Qt and Wine prefix are reused; only what changed is rebuilt.
#   scripts/windows-tests.sh              build and run the tests
#   scripts/windows-tests.sh --build-only build, and write build-windows/wine-run
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh tests
qt=$(bash scripts/windows-qt.sh | tail -1)
export KARVELO_WINEPREFIX
KARVELO_WINEPREFIX=$(bash scripts/wine/prefix.sh | tail -1)

build="build-windows"
# Configured first: a tree configured anew is made from nothing, launcher included.
bash scripts/windows-configure.sh "$qt" $build -DKARVELO_TOOLS=ON -DKARVELO_WINE_RUN="$PWD/$build/wine-run"
# The launcher ctest runs each Windows program through, with the prefix baked in, so that ctest
# works from any shell. The programs link Qt and the run-times statically: no DLL path is needed.
# Qt's offscreen platform finds its fonts in the prefix's Fonts folder (scripts/wine/prefix.sh).
# A Windows program without a console sends Qt's messages and Qt Test's report to the debugger
# (OutputDebugString); QT_FORCE_STDERR_LOGGING sends them to its standard streams, for ctest.
cat > $build/wine-run.new <<LAUNCHER
#!/usr/bin/env bash
export KARVELO_WINEPREFIX='$KARVELO_WINEPREFIX'
export QT_QPA_FONTDIR="\${QT_QPA_FONTDIR:-C:\\windows\\Fonts}" QT_FORCE_STDERR_LOGGING=1
exec bash '$PWD/scripts/wine/run.sh' "\$@"
LAUNCHER
chmod +x $build/wine-run.new
cmp -s $build/wine-run.new $build/wine-run || mv $build/wine-run.new $build/wine-run
rm -f $build/wine-run.new

cmake --build $build --parallel "$(nproc)"
[ "${1:-}" = --build-only ] && exit 0

# On one virtual X display: one Wine server for the whole run, so that each of the hundreds of
# test processes starts in a fraction of a second, and Wine's own services (the desktop among
# them) started first, by a program of their own: started by a test, they would keep its output
# open past the time limit of reading its test list.
run_tests() {
  # shellcheck source=wine/env.sh
  source scripts/wine/env.sh
  export WINEPREFIX="$KARVELO_WINEPREFIX"
  "$wineserver" -p || true  # fails when one runs already, which serves as well
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
  "$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null
  # The test processes mostly wait for the Wine server: more of them than cores keeps both busy.
  ctest --test-dir "$1" --output-on-failure --parallel 4 --timeout 300
}
bash scripts/on-xvfb.sh \
  bash -c "KARVELO_WINEPREFIX='$KARVELO_WINEPREFIX'; $(declare -f run_tests); run_tests $build"

# The folder a person unzips: built, its notices read, started in a new, empty Wine prefix of its
# own, and built again from the source tarball it carries.
zip=$(bash scripts/windows-zip.sh | tail -1)
echo "windows: $(basename "$zip"), $(du -k "$zip" | cut -f1) KiB"
python3 scripts/notices/tests/noticescontent.py "$zip"
bash scripts/on-xvfb.sh bash scripts/wine/zip-smoke.sh "$zip"
bash scripts/windows-repro.sh "$zip"
