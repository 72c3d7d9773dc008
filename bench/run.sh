#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once, every figure next to its reference
# measured in the same run: prime_bench (the engine against primesieve, GNU factor and the plain
# loop of 是否质数) and listview_bench (the listing page with RichTextBox1 on the real window,
# offscreen, against primesieve). Arguments go to prime_bench (--quick leaves out the plain
# loops), except --desktop: then also bench/desktop.sh, the listing and a paste of the whole list
# on a virtual X display, through the Linux program and through Pellumor.exe under Wine (built by
# scripts/windows-zip.sh), and the start-up of Pellumor.exe against the folder of DLLs it was
# before (bench/windows-dll-folder.sh, whose Qt as DLLs is built once, about 35 minutes). Last,
# startup_bench: Pellumor's start-up until its window is mapped, and its idle memory, against
# bare_window (a plain Qt program with the same widgets), on a virtual X display; --startup runs
# that part alone, STARTUP_PAIRS sets its number of pairs (default 20).
# KARVELO_BENCH_BUILD chooses the build directory (default: build-bench).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KARVELO_BENCH_BUILD:-$root/build-bench}"

desktop=false
startup_only=false
arguments=()
for argument in "$@"; do
  case "$argument" in
    --desktop) desktop=true ;;
    --startup) startup_only=true ;;
    *) arguments+=("$argument") ;;
  esac
done

# The start-up of the window against a bare Qt program with the same widgets, both started on a
# virtual X display of their own and watched from outside.
run_startup() {
  cmake --build "$build" -j2 --target startup_bench bare_window Pellumor > /dev/null
  echo
  QT_QPA_PLATFORM=xcb bash "$root/scripts/on-xvfb.sh" \
    "$build/bench/startup_bench" --pairs "${STARTUP_PAIRS:-20}" "$build/app/Pellumor" "$build/bench/bare_window"
}

bash "$root/scripts/deps.sh" program
bash "$root/scripts/deps.sh" primesieve coreutils
bash "$root/scripts/deps.sh" xvfb libxcb1-dev  # the start-up benchmark

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF -DKARVELO_BENCH=ON > /dev/null
if $startup_only; then
  run_startup
  exit 0
fi
cmake --build "$build" -j2 --target prime_bench listview_bench Pellumor > /dev/null
"$build/bench/prime_bench" ${arguments[@]+"${arguments[@]}"}
echo
QT_QPA_PLATFORM=offscreen "$build/bench/listview_bench"
QT_QPA_PLATFORM=offscreen "$build/bench/listview_bench" --list-twice
run_startup

if $desktop; then
  bash "$root/scripts/deps.sh" tests
  bash "$root/scripts/deps.sh" xclip
  zip=$(bash "$root/scripts/windows-zip.sh" | tail -1)
  dll_folder=$(bash "$root/bench/windows-dll-folder.sh" | tail -1)
  echo
  bash "$root/scripts/on-xvfb.sh" \
    bash "$root/bench/desktop.sh" "$build/app/Pellumor" "$zip" "$dll_folder"
fi
