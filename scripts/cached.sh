# shellcheck shell=bash
# Sourced by the scripts that make something once into the cache outside the work tree (the Qt for
# Windows, the Wine prefix):
#   cached_build PREFIX FUNCTION
# runs FUNCTION, which makes PREFIX and ends by touching PREFIX/.complete, unless PREFIX is
# complete already. Two runs at once take turns on the lock file PREFIX.lock: the second waits for
# the first and then finds PREFIX complete, instead of deleting the first one's work. A FUNCTION
# that fails leaves PREFIX incomplete, and the next run makes it again. Call it as a command of
# its own, not in a condition (`cached_build ... || ...`), where bash would run FUNCTION past a
# failing step.

cached_build() {
  local prefix=$1 make=$2 lock
  [ -f "$prefix/.complete" ] && return 0
  mkdir -p "$(dirname "$prefix")"
  exec {lock}> "$prefix.lock"
  if ! flock -n "$lock"; then
    echo "$(basename "$0"): another run is making $(basename "$prefix"); waiting for it" >&2
    flock "$lock"
  fi
  local status=0
  if [ ! -f "$prefix/.complete" ]; then
    # In a subshell of its own, outside any condition: a step of FUNCTION that fails then ends it
    # (bash ignores set -e in a function called as part of a || list, and would go on).
    set +e
    (set -e; "$make")
    status=$?
    set -e
  fi
  exec {lock}>&-
  return "$status"
}
