#!/usr/bin/env bash
# Two runs of cached_build (scripts/cached.sh) at once make the prefix once: the second waits for
# the first's lock and then uses its result. A make that fails leaves the prefix incomplete, and
# the next run makes it again.
set -euo pipefail
# shellcheck source=../cached.sh
source "$(dirname "${BASH_SOURCE[0]}")/../cached.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/cache/thing
fail() { echo "cached-build: $*" >&2; exit 1; }

make_slowly() {
  echo made >> "$work/makes"
  [ ! -d "$prefix" ] || fail "a make found the prefix half made by another"
  mkdir -p "$prefix"
  sleep 2
  echo whole > "$prefix/content"
  touch "$prefix/.complete"
}
(cached_build "$prefix" make_slowly; cat "$prefix/content" > "$work/first") 2> "$work/first.log" &
sleep 0.5
(cached_build "$prefix" make_slowly; cat "$prefix/content" > "$work/second") 2> "$work/second.log" &
wait
[ "$(wc -l < "$work/makes")" -eq 1 ] || fail "the prefix was made $(wc -l < "$work/makes") times"
for run in first second; do
  [ "$(cat "$work/$run")" = whole ] || fail "the $run run did not find the whole prefix"
done
grep -q 'waiting for it' "$work/second.log" || fail "the second run did not wait: $(cat "$work/second.log")"

rm -rf "$prefix" "$work/makes"
make_and_fail() { echo made >> "$work/makes"; mkdir -p "$prefix"; return 3; }
status=0
cached_build "$prefix" make_and_fail || status=$?
[ "$status" -eq 3 ] || fail "a failed make returned $status"
[ ! -f "$prefix/.complete" ] || fail "a failed make left the prefix complete"
rm -rf "$prefix"
cached_build "$prefix" make_slowly
[ "$(wc -l < "$work/makes")" -eq 2 ] || fail "after a failure the prefix was not made again"

# A step that fails ends the make there, with its status, as under set -e anywhere else.
rm -rf "$prefix"
make_with_a_failing_step() { mkdir -p "$prefix"; false; touch "$prefix/.complete"; }
set +e  # the call not in a condition, as the scripts make it: bash ignores set -e in one
(cached_build "$prefix" make_with_a_failing_step)
status=$?
set -e
if [ "$status" -ne 1 ] || [ -f "$prefix/.complete" ]; then
  fail "a make went on after a failing step (status $status)"
fi
echo "cached-build: made once under two runs at once, again after a failure, and never past a failing step"
