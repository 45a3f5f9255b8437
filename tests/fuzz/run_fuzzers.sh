#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (every fuzz_* its bin/ holds) from its seed corpus,
# several at a time.
#
# Usage: run_fuzzers.sh FUZZ_DIR SECONDS MODE [JOBS [RUNS]]
#   FUZZ_DIR  the build's fuzz folder (bin/ and seeds/ in it)
#   SECONDS   time per target at most; 0: no limit (until RUNS, or Ctrl-C)
#   MODE      test: a fresh corpus and a fixed seed (FUZZ_SEED, default 1), so that a run can
#             be repeated; fuzz: the corpus grows from run to run in FUZZ_DIR/corpus
#   JOBS      targets running at once (default: the number of processors)
#   RUNS      executions per target, after which it ends (default 0: no limit)
# Prints each target's executions and findings. Exits non-zero when any target found a crash,
# a hang or a broken contract; the input that did it is kept in FUZZ_DIR/artifacts and the log
# in FUZZ_DIR/logs.
set -u
dir=$1
seconds=$2
mode=$3
jobs=${4:-$(nproc 2>/dev/null || echo 2)}
runs=${5:-0}
seed=${FUZZ_SEED:-1}

mkdir -p "$dir/logs" "$dir/artifacts"
targets=$(cd "$dir/bin" && ls fuzz_* 2>/dev/null)
if [ -z "$targets" ]; then
  echo "no fuzz targets in $dir/bin" >&2
  exit 1
fi

run_one() {
  local target=$1 corpus
  if [ "$mode" = test ]; then
    corpus=$dir/test-corpus/$target
    rm -rf "$corpus"
  else
    corpus=$dir/corpus/$target
  fi
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096
                 -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=1)
  [ "$mode" = test ] && options+=(-seed="$seed")
  [ "$runs" -gt 0 ] && options+=(-runs="$runs")
  "$dir/bin/$target" "${options[@]}" "$corpus" "$dir/seeds/${target#fuzz_}" \
    >"$dir/logs/$target.log" 2>&1
}

status=0
passed=0
failed=0
declare -A pids
# The findings of this run only: what earlier runs found stays beside them.
findings() {
  find "$dir/artifacts" -name "$1-*" -newer "$dir/logs/$1.started" 2>/dev/null | wc -l
}

for target in $targets; do
  touch "$dir/logs/$target.started"
done
for target in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n
  done
  run_one "$target" &
  pids[$target]=$!
done
for target in $targets; do
  if wait "${pids[$target]}"; then
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$target.log")
    echo "$target: ok, ${executed:-?} executions, $(findings "$target") findings"
    passed=$((passed + 1))
  else
    status=1
    failed=$((failed + 1))
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$target.log")
    echo "$target: FAILED after ${executed:-?} executions, $(findings "$target") findings" \
      "(log $dir/logs/$target.log)"
    grep -E "Contract broken|ERROR:|SUMMARY:|Test unit written" "$dir/logs/$target.log" | head -5
    echo "  replay: $dir/bin/$target <the input above>"
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
