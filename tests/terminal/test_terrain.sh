#!/usr/bin/env bash
# Terrain in a real terminal with the demo files: vxdata terrain writes TERRAIN.TXT for the
# first demo trip from a GeoTIFF of its ground (made with GDAL), and the planner's altitude
# screen then starts at the first listed altitude at or above the trip's minimum safe altitude,
# says so on its message line, and the flight plan display tells where the climb meets a ridge.
# Usage: test_terrain.sh BIN-DIR SHARE-DIR TILE-MAKER
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
share=${2:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
maker=${3:?usage: $0 BIN-DIR SHARE-DIR TILE-MAKER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin terrain

ts_demo_workdir "$share" @ || fail "no working directory"
"$maker" "$dir/cal.tif" || fail "the tile was not made"
report=$(cd "$dir" && "$bin/vxdata" terrain --nav DEMO.NAV --trips DEMO.TRP --trip 1 \
  --dem cal.tif 2>&1)
status=$?
[[ $status == 0 ]] || fail "vxdata terrain ended with $status: $report"
mapfile -t lines <<<"$report"
[[ ${#lines[@]} == 3 ]] || fail "not one line per leg: $report"
[[ ${lines[0]} == "leg 1: highest terrain 3281 ft at 37:3"*" N 122:"*" W, minimum safe altitude 4300 ft" ]] ||
  fail "leg 1: ${lines[0]}"
[[ ${lines[1]} == "leg 2: highest terrain 8202 ft at 35:5"*" N 121:1"*" W, minimum safe altitude 10300 ft" ]] ||
  fail "leg 2: ${lines[1]}"
[[ ${lines[2]} == "leg 3: highest terrain 328 ft at "*", minimum safe altitude 1400 ft" ]] ||
  fail "leg 3: ${lines[2]}"
[[ -s $dir/TERRAIN.TXT ]] || fail "no TERRAIN.TXT"
[[ -z $(find "$dir" -name '*.aux.xml') ]] || fail "GDAL wrote beside the tile"

ts_start "$name" "$dir" "'$bin/VX3'; echo EXITED:\$?" || fail "tmux did not start"
ts_intro_to_planner "$name" || fail "VX3 did not get through the menu and trip 1 to the planner"
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
ts_wait "$name" "Terrain: minimum safe altitude 10300 ft (leg 2)" 25 ||
  fail "no terrain line on the altitude screen"
# VFR eastbound: 9500 ft lies below the minimum, 11500 ft is the first listed.
[[ $(ts_row "$name" 4) == "  11500 "* ]] || fail "the list does not start at 11500 ft: $(ts_row "$name" 4)"
ts_send "$name" F
ts_wait "$name" "TRIP TOTALS" || fail "no flight log"
ts_wait "$name" "Climb meets terrain 3281 ft at " 25 || fail "no climb warning on the flight plan display"

echo "PASS: terminal_terrain"
