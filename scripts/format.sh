#!/usr/bin/env bash
# Formats every C++ source with the committed .clang-format; with --check, only reports what
# differs and fails if anything does, and checks the scripts as well: every shell script through
# the linter shellcheck (settings in .shellcheckrc), every Python program through pyflakes3.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked shell scripts: *.sh, and those without an extension that start with a shell's #!.
shell_scripts() {
  git ls-files '*.sh'
  local file
  while IFS= read -r file; do
    # grep -I: a binary file's first bytes are no #! line.
    if head -n 1 "$file" | grep -Iq '^#!.*[/ ]\(ba\)\?sh$'; then echo "$file"; fi
  done < <(git ls-files | grep -v '\.[^/]*$')
}

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${sources[@]}"
  echo "format: ${#sources[@]} files follow .clang-format"
  mapfile -t scripts < <(shell_scripts)
  # -x: the files a script sources are read with it, for the variables they set.
  shellcheck -x "${scripts[@]}"
  echo "format: ${#scripts[@]} shell scripts pass shellcheck"
  mapfile -t programs < <(git ls-files '*.py')
  pyflakes3 "${programs[@]}"
  echo "format: ${#programs[@]} Python programs pass pyflakes3"
else
  clang-format -i "${sources[@]}"
fi
