#!/usr/bin/env bash
# Configures (once) and builds a tree of the test suite:
#   scripts/build.sh build-tests      Release, g++, every test and the screenshot tool
#   scripts/build.sh build-sanitize   the same with clang++, under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh tests
tree=${1:-build-tests}
if [ ! -f "$tree/CMakeCache.txt" ]; then
  case "$tree" in
    # The second compiler checks the warnings too: g++ builds build-tests/, clang++ this tree.
    build-sanitize) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++) ;;
    *) options=(-DCMAKE_BUILD_TYPE=Release -DKARVELO_TOOLS=ON) ;;
  esac
  cmake -S . -B "$tree" -G Ninja "${options[@]}"
fi
cmake --build "$tree" --parallel "$(nproc)"
