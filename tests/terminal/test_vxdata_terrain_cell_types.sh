#!/usr/bin/env bash
# vxdata terrain in a real terminal on the same ground in every cell type a tile holds: the
# first demo trip's GeoTIFF (made with GDAL) copied by gdal_translate into whole metres (Int16),
# Float32 and Float64, each read in its own type. The three runs show the same report in the
# pane, line for line, and write the same TERRAIN.TXT.
# Usage: test_vxdata_terrain_cell_types.sh BIN-DIR SHARE-DIR TILE-MAKER
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
share=${2:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
maker=${3:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin terrain-types
command -v gdal_translate >/dev/null 2>&1 || { echo "SKIP: gdal_translate is not installed"; exit 77; }

ts_demo_workdir "$share" @ || fail "no working directory"
"$maker" "$dir/cal.tif" || fail "the tile was not made"
for type in Int16 Float32 Float64; do
  gdal_translate -q -ot "$type" "$dir/cal.tif" "$dir/$type.tif" || fail "no $type copy"
  mkdir "$dir/$type"
done
rm -f "$dir"/*.aux.xml

# Each run writes its TERRAIN.TXT into a folder of its own, then a line that ends its report.
script="true"
for type in Int16 Float32 Float64; do
  script+="; '$bin/vxdata' terrain --nav DEMO.NAV --trips DEMO.TRP --trip 1 --dem $type.tif"
  script+=" --out $type/TERRAIN.TXT; echo END-$type:\$?"
done
ts_start "$name" "$dir" "$script" || fail "tmux did not start"
ts_wait "$name" "END-Float64:0" || fail "the three runs did not all end with status 0"

# The pane's rows with the wrapped ones joined, split at the lines that end each report.
reports=("" "" "")
run=0
while IFS= read -r line; do
  if [[ $line == END-* ]]; then
    run=$((run + 1))
  elif [[ $line == "leg "* && $run -lt 3 ]]; then
    reports[run]+="${line%"${line##*[![:space:]]}"}"$'\n'
  fi
done < <(ts_tmux "$name" capture-pane -p -J -t "$name")
[[ $run == 3 ]] || fail "not three reports in the pane"
mapfile -t lines < <(printf "%s" "${reports[0]}")
[[ ${#lines[@]} == 3 ]] || fail "not one line per leg: ${reports[0]}"
[[ ${lines[0]} == "leg 1: highest terrain 3281 ft at 37:3"*" N 122:"*" W, minimum safe altitude 4300 ft" ]] ||
  fail "leg 1: ${lines[0]}"
[[ ${lines[1]} == "leg 2: highest terrain 8202 ft at 35:5"*" N 121:1"*" W, minimum safe altitude 10300 ft" ]] ||
  fail "leg 2: ${lines[1]}"
[[ ${reports[1]} == "${reports[0]}" ]] || fail "Float32 reads otherwise than Int16: ${reports[1]}"
[[ ${reports[2]} == "${reports[0]}" ]] || fail "Float64 reads otherwise than Int16: ${reports[2]}"
cmp -s "$dir/Int16/TERRAIN.TXT" "$dir/Float32/TERRAIN.TXT" || fail "TERRAIN.TXT of Float32 differs"
cmp -s "$dir/Int16/TERRAIN.TXT" "$dir/Float64/TERRAIN.TXT" || fail "TERRAIN.TXT of Float64 differs"
grep -q "^SOURCE 1 tile (GTiff)" "$dir/Int16/TERRAIN.TXT" || fail "no SOURCE line"

echo "PASS: terminal_vxdata_terrain_cell_types"
