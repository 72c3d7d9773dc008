#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for a chosen time, then prints executions and findings per target.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
#   FUZZ_PARALLEL=2 bash scripts/fuzz.sh 600        up to two targets at a time (default 1)
#
# The seeds in fuzz/corpus/<target>/ stay as they are; what a run learns goes to
# build-fuzz/corpus/<target>/, so later runs start from it. An input that breaks a property is
# saved as build-fuzz/findings/<target>/crash-*; put it into fuzz/regressions/ once understood.
# Exit status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
# name, check, longest input, dictionary: one line per target in the one list of them.
targets_def=fuzz/properties/include/fuzz/properties/targets.def
field_of() {  # field_of TARGET N: the Nth field (1 = name) of that target's line
  sed -n "s/^KARVELO_FUZZ_TARGET(\($1\), *\([^,]*\), *\([^,]*\), *\([^)]*\)).*/\\$2/p" "$targets_def"
}
mapfile -t all_targets < <(sed -n 's/^KARVELO_FUZZ_TARGET(\([a-z_]*\),.*/\1/p' "$targets_def")
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $target "* ]] || { echo "unknown target: $target (one of: ${all_targets[*]})" >&2; exit 2; }
done
parallel=${FUZZ_PARALLEL:-1}

# clang and its runtimes (libFuzzer, the sanitizers) are all it needs beyond the usual build.
bash "$(dirname "$0")/deps.sh" clang libclang-rt-14-dev cmake ninja-build libgtest-dev

build="build-fuzz"
if [ ! -f $build/CMakeCache.txt ]; then
  cmake -S . -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKARVELO_CORE_ONLY=ON -DKARVELO_FUZZ=ON -DKARVELO_TESTS=OFF
fi
cmake --build $build --parallel "$(nproc)" --target fuzzers

# Texts get room for long pastes; the binary inputs need only their few bytes.
max_len_of() { field_of "$1" 3; }
dictionary_of() {
  local name
  name=$(field_of "$1" 4)
  [ "$name" = - ] || echo "fuzz/dictionaries/$name.dict"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

run_one() {
  local target=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 log=$build/logs/$1-$stamp.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local before
  before=$(find "$findings" -type f | wc -l)
  local dict_option=()
  local dict
  dict=$(dictionary_of "$target")
  [ -n "$dict" ] && dict_option=(-dict="$dict")
  # A finding ends the run of its target early; the others go on.
  "$build/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" "${dict_option[@]}" \
      -max_total_time="$seconds" -max_len="$(max_len_of "$target")" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || true
  local executions found
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(( $(find "$findings" -type f | wc -l) - before ))
  echo "$target: ${executions:-?} executions in up to ${seconds} s, $found new finding(s), corpus $(find "$corpus" -type f | wc -l) inputs; log $log"
}

stamp=$(date +%Y%m%d-%H%M%S)  # each run keeps its own logs
echo "Fuzzing ${targets[*]} for $seconds s each, $parallel at a time"
mkdir -p $build/findings
start_mark=$(mktemp "$build/findings/.start.XXXXXX")  # what is newer was found by this run
trap 'rm -f "$start_mark"' EXIT
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for target in "${targets[@]}"; do
  while IFS= read -r finding; do
    echo "finding of $target: $finding"
    grep -h -m1 -E '==== property broken|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$build/logs/$target-$stamp.log" || true
    status=1
  done < <(find "$build/findings/$target" -type f -newer "$start_mark")
done
exit $status
