#!/usr/bin/env bash
# What `make bench` runs on a bench build: the Google Benchmark suite with its files on tmpfs,
# the import against one Python csv.reader pass over the same files, vxdata winds on a global
# GRIB2 file, and the hand-over harness with the working directories on tmpfs and on disk
# (inside the build tree). Prints figures and ratios; asserts no timing.
# Usage: run_bench.sh BUILD-DIR [GOOGLE-BENCHMARK-OPTIONS...]
#   BENCH_ROUNDS: the hand-over harness's rounds (default 25, at least 20)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD-DIR [GOOGLE-BENCHMARK-OPTIONS...]}" && pwd)
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rounds=${BENCH_ROUNDS:-25}

tmpfs=/dev/shm
if [[ ! -d $tmpfs || ! -w $tmpfs || $(stat -f -c %T "$tmpfs") != tmpfs ]]; then
  tmpfs=${TMPDIR:-/tmp}
  echo "note: /dev/shm is not a writable tmpfs; the 'tmpfs' runs use $tmpfs"
fi
files=$(mktemp -d "$tmpfs/vx-bench.XXXXXX")
disk=$(mktemp -d "$build/bench-work.XXXXXX")
trap 'rm -rf "$files" "$disk"' EXIT

echo "=== Pure work (Google Benchmark), files on $(stat -f -c %T "$files") ($files)"
"$build/bench/vx_bench" --directory="$files" --benchmark_out="$files/results.json" \
  --benchmark_out_format=json "$@"

if grep -q BM_ImportAirports "$files/results.json"; then
  echo
  echo "=== The import against one csv.reader pass"
  python3 "$here/import_ratio.py" "$files/results.json" "$files/airports.csv"
fi

echo
echo "=== vxdata winds on a global GRIB2 file"
"$build/bench/vx_grib_bench" "$@"

echo
echo "=== vxdata terrain: 16 legs on 1 arc-second tiles, against a plain read of its windows"
"$build/bench/vx_terrain_bench" "$@"

for where in "$files" "$disk"; do
  echo
  echo "=== Hand-overs and terminal output, working directories in $where"
  "$build/bench/vx_handover_bench" --bin "$build/bin" --share "$build/share/vx3" \
    --reference-c "$build/bench/vx_reference_c" --reference-cxx "$build/bench/vx_reference_cxx" \
    --workdir "$where" --rounds "$rounds" --label "$(stat -f -c %T "$where") ($where)"
done
