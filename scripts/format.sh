#!/usr/bin/env bash
# Formats every C++ source with the committed .clang-format; with --check, only reports what
# differs and fails if anything does.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${sources[@]}"
  echo "format: ${#sources[@]} files follow .clang-format"
else
  clang-format -i "${sources[@]}"
fi
