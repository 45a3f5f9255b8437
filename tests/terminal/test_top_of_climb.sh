#!/usr/bin/env bash
# A top of climb just before a waypoint, in a real terminal with the demo files: the third demo
# trip with the second aircraft at 16500 feet under VFR climbs until 0.2 miles before Santa
# Rosa. Every figure of that leg is shown, without the wind-data warning, on the screen and on
# the flight plan form printed into LPT1.PRN.
# Usage: test_top_of_climb.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin top-of-climb

ts_demo_workdir "$share" S || fail "no working directory"
ts_start "$name" "$dir" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"

ts_send "$name" T
ts_wait "$name" "trip  1 of 31" 25 || fail "no trip screen"
ts_send "$name" PageDown
ts_wait "$name" "trip  2 of 31" 25 || fail "PgDn did not show trip 2"
ts_send "$name" PageDown
ts_wait "$name" "trip  3 of 31" 25 || fail "PgDn did not show trip 3"
[[ $(ts_row "$name" 3) == " OAKLAND METR KOAK"* ]] || fail "trip 3 does not start at KOAK"

ts_send "$name" F
ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "F did not start the planner"
ts_send "$name" PageDown
ts_wait "$name" "ID: N2238R" 1 || fail "PgDn did not show the second aircraft"
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
[[ $(ts_row "$name" 12) == "  16500 "* ]] || fail "16500 feet is not on row 12"
for _ in 1 2 3 4 5; do
  ts_press "$name" Down || fail "Down did not move the selection"
done

ts_send "$name" F
ts_wait "$name" "AT 16500 FT. M.S.L." || fail "no flight log of 16500 feet"
ts_wait "$name" "O=Output to printer" 24 || fail "no flight plan menu"
[[ $(ts_row "$name" 3) == " (climb) "* ]] || fail "no climb line on row 3"
[[ $(ts_row "$name" 4) == " SANTA ROSA SK"* ]] || fail "Santa Rosa is not on row 4"
[[ $(ts_row "$name" 4) =~ \ 0:00:05\ +0\.0$ ]] || fail "the rest of the leg to Santa Rosa is not 5 s and 0.0"
for row in $(seq 1 21); do
  [[ $(ts_row "$name" "$row") != *"*"* ]] || fail "asterisks on row $row"
done
[[ -z $(ts_row "$name" 25) ]] || fail "a message on row 25"

ts_send "$name" O
ts_wait "$name" "Is the printer ready" 22 || fail "O did not ask for the printer"
ts_send "$name" Y
ts_wait "$name" "W=Winds aloft entry" 22 || fail "the menu did not come back after printing"
[[ -s $dir/LPT1.PRN ]] || fail "nothing printed into LPT1.PRN"
form=$(tr -d '\r' <"$dir/LPT1.PRN")
grep -qF "*** CLOSE FLIGHT PLAN ON ARRIVAL ***" <<<"$form" || fail "the form is not complete:"$'\n'"$form"
! grep -qF "INCOMPLETE" <<<"$form" || fail "the form is marked incomplete:"$'\n'"$form"
grep -qE '^\|SANTA ROSA S  \|.*\| 0:00:05 \|   0\.0\|$' <<<"$form" ||
  fail "the form's Santa Rosa line lacks its time or fuel:"$'\n'"$form"

echo "PASS: terminal_top_of_climb"
