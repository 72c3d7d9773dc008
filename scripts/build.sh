#!/usr/bin/env bash
# Configures (once) and builds a tree: build/ (Release) by default, or the one named.
#   scripts/build.sh                 Release build in build/
#   scripts/build.sh build-sanitize  the same sources with clang++, under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
tree=${1:-build}
if [ ! -f "$tree/CMakeCache.txt" ]; then
  case "$tree" in
    # The second compiler checks the warnings too: g++ builds build/, clang++ this tree.
    build-sanitize) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++) ;;
    *) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  esac
  cmake -S . -B "$tree" -G Ninja "${options[@]}"
fi
cmake --build "$tree" --parallel "$(nproc)"
