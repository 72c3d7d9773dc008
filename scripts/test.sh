#!/usr/bin/env bash
# Builds and runs every test through ctest: the Release build (g++), the same suite built with
# clang++ under AddressSanitizer and UndefinedBehaviorSanitizer (with a leak that must be
# reported), and the Windows build under Wine. Last, the sources' format is checked.
#   scripts/test.sh            everything, as CI runs it (.ci/run)
#   scripts/test.sh --quick    the developers' loop: the Release build and its tests alone, without
#                              the sanitizer build, the Windows build and the format check
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  '') ;;
  --quick) quick=true ;;
  *) echo "test: unknown argument $1 (use --quick, or nothing)" >&2; exit 2 ;;
esac

# Every compiler call goes through ccache, whose cache lives beside the Qt for Windows, outside
# the work tree, and is shared by every clone: paths below the clone are hashed as relative ones.
bash scripts/deps.sh tests
export CCACHE_DIR="${KARVELO_CACHE:-$HOME/.cache/karvelo}/ccache" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=3G CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

bash scripts/build.sh build-tests
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --timeout 600
"$quick" && exit 0

bash scripts/build.sh build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)" --timeout 900

bash scripts/windows-tests.sh

bash scripts/format.sh --check
