#!/usr/bin/env bash
# A trip through gpsbabel and back in a real terminal, as the README shows the pipe: vxdata
# route writes demo trip 1 to standard output, gpsbabel reads and writes it again as GPX, and
# vxdata trip reads that from standard input into the first empty trip (4) of the demo files.
# The report shows every point matched to its navaid; then the master menu's T opens the trip
# screen on trip 4, whose lines (names, positions, courses, distances, totals) are those of
# trip 1.
# Usage: test_vxdata_route_pipe.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-route-pipe
command -v gpsbabel >/dev/null 2>&1 || fail "gpsbabel is not installed (make test installs it)"

ts_demo_workdir "$share" S || fail "no working directory"
cat >"$dir/run.sh" <<SCRIPT
set -o pipefail
'$bin/vxdata' route --nav DEMO.NAV --trips DEMO.TRP --trip 1 --out - --format gpx 2>/dev/null |
  gpsbabel -i gpx -f - -o gpx -F - |
  '$bin/vxdata' trip --nav DEMO.NAV --trips DEMO.TRP --from - --date 2025-06-01
echo PIPED:\$?
read -r _
'$bin/VXMMENU3'
echo EXITED:\$?
SCRIPT

ts_start "$name" "$dir" "bash ./run.sh" || fail "tmux did not start"
ts_wait "$name" "PIPED:" || fail "the pipe did not end"
ts_wait "$name" "PIPED:0" 2>/dev/null || fail "the pipe failed"
screen=$(ts_tmux "$name" capture-pane -p -J -t "$name")
[[ $screen == *"Trip 4 of DEMO.TRP from standard input (route \"TRIP 1\"):"* ]] ||
  fail "no report of trip 4"
[[ $screen == *'1 KSFO "SAN FRANCISC": SAN FRANCISC KSFO (by identifier, 0.00 NM away)'* ]] ||
  fail "KSFO is not matched by its identifier"
[[ $screen == *'4 KSBA "SANTA BARBAR": SANTA BARBAR KSBA (by identifier, 0.00 NM away)'* ]] ||
  fail "KSBA is not matched by its identifier"
[[ $screen == *"Wrote trip 4 (4 waypoints) into DEMO.TRP."* ]] || fail "trip 4 was not written"
[[ $screen != *"Added"* ]] || fail "the demo navaid file was added to"

ts_send "$name" Enter
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
ts_wait "$name" "trip  4 of 31" 25 || fail "the trip screen does not open on trip 4"
imported=$(ts_capture "$name" | sed -n '3,7p')
[[ $(ts_row "$name" 3) == " SAN FRANCISC KSFO"* ]] || fail "trip 4 does not begin at KSFO"
[[ $(ts_row "$name" 6) =~ \ SANTA\ BARBAR\ KSBA.*\ [0-9]{3}\ +[0-9]+\.[0-9]\ +[0-9]+\.[0-9]$ ]] ||
  fail "the last leg has no course, distance and total: '$(ts_row "$name" 6)'"
ts_send "$name" Home
ts_wait "$name" "trip  1 of 31" 25 || fail "Home did not show trip 1"
typed=$(ts_capture "$name" | sed -n '3,7p')
[[ $imported == "$typed" ]] || fail "trip 4 differs from trip 1:"$'\n'"$imported"$'\n'"$typed"

echo "PASS: terminal_vxdata_route_pipe"
