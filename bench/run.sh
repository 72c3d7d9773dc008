#!/usr/bin/env bash
# Builds prime_bench in Release and runs it once: every figure next to its reference
# (primesieve, GNU factor, the plain loop of 是否质数), measured in the same run.
# Needs primesieve and GNU factor on PATH (Debian: primesieve, coreutils).
# Arguments go to prime_bench (--quick leaves out the plain loops). KARVELO_BENCH_BUILD
# chooses the build directory (default: build-bench beside the sources).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KARVELO_BENCH_BUILD:-$root/build-bench}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARVELO_CORE_ONLY=ON > /dev/null
cmake --build "$build" -j2 --target prime_bench > /dev/null
"$build/bench/prime_bench" "$@"
