#!/usr/bin/env bash
# What `make bench` runs on a bench build: the Google Benchmark suite with its files on tmpfs,
# the import against one Python csv.reader pass over the same files, vxdata winds on a global
# GRIB2 file, the whole commands as whole processes against their references or goals (the
# fetch against the tests' HTTP server on 127.0.0.1, started here and stopped), and the
# hand-over harness with the working directories on tmpfs and on disk (inside the build tree).
# Prints figures and ratios; asserts no timing.
# Usage: run_bench.sh BUILD-DIR [GOOGLE-BENCHMARK-OPTIONS...]
#   BENCH_ROUNDS: the hand-over harness's rounds (default 25, at least 20)
#   BENCH_COMMAND_ROUNDS: the whole commands' interleaved runs (default 11)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD-DIR [GOOGLE-BENCHMARK-OPTIONS...]}" && pwd)
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rounds=${BENCH_ROUNDS:-25}
command_rounds=${BENCH_COMMAND_ROUNDS:-11}

tmpfs=/dev/shm
if [[ ! -d $tmpfs || ! -w $tmpfs || $(stat -f -c %T "$tmpfs") != tmpfs ]]; then
  tmpfs=${TMPDIR:-/tmp}
  echo "note: /dev/shm is not a writable tmpfs; the 'tmpfs' runs use $tmpfs"
fi
files=$(mktemp -d "$tmpfs/vx-bench.XXXXXX")
disk=$(mktemp -d "$build/bench-work.XXXXXX")
server=""
trap 'if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$files" "$disk"' EXIT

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
"$build/bench/vx_grib_bench" --benchmark_out="$files/grib.json" --benchmark_out_format=json "$@"
python3 - "$files/grib.json" <<'RATIO'
import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run["name"].startswith("BM_ReadGribWinds") and "read_MB" in run:
        print(f"bytes read: {run['read_MB']:.1f} MB for {run['needed_MB']:.1f} MB of decoded "
              f"messages: {run['read_per_needed']:.2f}x (goal <= 1.10x)")
RATIO

echo
echo "=== Whole commands, files on $(stat -f -c %T "$files")"
work="$files/commands"
mkdir -p "$work"
cp "$build/share/vx3/"* "$work/"
chmod u+w "$work/"*
tiles="$build/terrain-scale-tiles"
"$build/bench/vx_make_bench_files" "$work" "$tiles" 40000 80000
vxdata="$build/bin/vxdata"
# The terrain's scale trip (17 waypoints over 17 SRTM tiles of 1 arc second) and a 17-waypoint
# trip across the national airspace file, each made a trip of its own files by vxdata trip.
"$vxdata" trip --nav "$work/SCALE.NAV" --trips "$work/SCALE.TRP" --from "$work/scale.gpx" \
  --date 2026-06-01 >/dev/null
"$vxdata" trip --nav "$work/ZIG.NAV" --trips "$work/ZIG.TRP" --from "$work/zigzag.gpx" \
  --date 2026-06-01 >/dev/null
scale_places=$(sed -n 's/.*lat="\([^"]*\)" lon="\([^"]*\)".*/\1,\2/p' "$work/scale.gpx" | tr '\n' ' ')
terrain_reference="$build/bench/vx_terrain_reference 4 $(echo "$tiles"/*.hgt) -- $scale_places"
# The tests' HTTP server on 127.0.0.1 serves the four OurAirports tables, of 80,000 made-up
# airports and three of 40,000 rows; it prints its port first.
mkdir -p "$work/served/tables" "$work/fetched" "$work/curled"
cp "$work/airports-80000.csv" "$work/served/tables/airports.csv"
for table in navaids airport-frequencies runways; do
  cp "$work/airports-40000.csv" "$work/served/tables/$table.csv"
done
python3 "$here/../tests/tools/vxdata/fetch_server.py" --root "$work/served" \
  --log "$work/served.log" >"$work/port" &
server=$!
for _ in $(seq 100); do
  [[ -s $work/port ]] && break
  sleep 0.05
done
tables="http://127.0.0.1:$(head -1 "$work/port")/files/tables"
curled=""
for table in airports navaids airport-frequencies runways; do
  curled+=" -O $tables/$table.csv"
done
# The messages vxdata winds decodes for 16:30, between the forecasts of 15:00 and 18:00, and
# the grid points it keeps of each (four around each of the at most 16 places of the trip).
needed=$(grib_get -w step=3/6 -p offset:i,totalLength:i "$work/global.grib2" | awk '{print $1 ":" $2}')
winds_reference="$build/bench/vx_grib_reference $work/global.grib2 64 $(echo $needed)"
# One figure a line: NAME | GOAL | COMMAND | REFERENCE-NAME | REFERENCE [| EMPTIED] (see
# whole_commands.py).
python3 "$here/whole_commands.py" "$command_rounds" <<TABLE
import, 40,000 airports | 1.10 | $vxdata import --nav $work/IMPORT40.NAV --airports $work/airports-40000.csv --date 2026-06-01 --replace | one csv.reader pass | python3 $here/csv_pass.py $work/airports-40000.csv
import, 80,000 airports | 1.10 | $vxdata import --nav $work/IMPORT80.NAV --airports $work/airports-80000.csv --date 2026-06-01 --replace | one csv.reader pass | python3 $here/csv_pass.py $work/airports-80000.csv
winds --grib, global file, trip 1 | 1.50 | $vxdata winds --nav $work/DEMO.NAV --trips $work/DEMO.TRP --trip 1 --grib $work/global.grib2 --time 2024-05-01T16:30Z --out $work/WINDS.TXT | read and decode of its messages | $winds_reference
plan, trip 1 to a PDF | | $vxdata plan --nav $work/DEMO.NAV --trips $work/DEMO.TRP --trip 1 --setup $work/VXSETUP3.CTL --winds $work/WINDS.TXT --pdf $work/trip1.pdf | |
terrain, 16 legs on 17 tiles of 1 arc second | 2.00 | $vxdata terrain --nav $work/SCALE.NAV --trips $work/SCALE.TRP --trip 1 --dem $tiles --out $work/TERRAIN.TXT | plain read of its windows | $terrain_reference
airspace, 16 legs against 6,000 airspaces | 100 ms | $vxdata airspace --nav $work/ZIG.NAV --trips $work/ZIG.TRP --trip 1 --setup $work/VXSETUP3.CTL --openair $work/national.txt | |
fetch airports from 127.0.0.1, $(du -sm "$work/served/tables" | cut -f1) MB | | $vxdata fetch airports --dir $work/fetched --source $tables/ | curl of the same tables | curl -s --fail --output-dir $work/curled $curled | $work/fetched $work/curled
TABLE
kill "$server"
wait "$server" 2>/dev/null || true
server=""

echo
echo "=== vxdata terrain in process: 16 legs on 1 arc-second tiles, against a plain read of its"
echo "    windows"
"$build/bench/vx_terrain_bench" "$@"

for where in "$files" "$disk"; do
  echo
  echo "=== Hand-overs and terminal output, working directories in $where"
  "$build/bench/vx_handover_bench" --bin "$build/bin" --share "$build/share/vx3" \
    --reference-c "$build/bench/vx_reference_c" --reference-cxx "$build/bench/vx_reference_cxx" \
    --workdir "$where" --rounds "$rounds" --label "$(stat -f -c %T "$where") ($where)"
done
