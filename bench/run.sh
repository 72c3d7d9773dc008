#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once, every figure next to its reference
# measured in the same run: prime_bench (the engine against primesieve, GNU factor and the plain
# loop of 是否质数) and listview_bench (the listing page with RichTextBox1 on the real window,
# offscreen, against primesieve). Arguments go to prime_bench (--quick leaves out the plain
# loops). KARVELO_BENCH_BUILD chooses the build directory (default: build-bench).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KARVELO_BENCH_BUILD:-$root/build-bench}"

bash "$root/scripts/deps.sh" program
bash "$root/scripts/deps.sh" primesieve coreutils

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF -DKARVELO_BENCH=ON > /dev/null
cmake --build "$build" -j2 --target prime_bench listview_bench > /dev/null
"$build/bench/prime_bench" "$@"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/listview_bench"
QT_QPA_PLATFORM=offscreen "$build/bench/listview_bench" --list-twice
