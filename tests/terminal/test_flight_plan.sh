#!/usr/bin/env bash
# The planner's journey in a real terminal with the demo files: VX3 pages through the intro,
# the master menu's T shows the first demo trip, F starts the planner, A and VFR compute the
# altitude table, F shows the flight log, O prints the flight plan form into LPT1.PRN, and T
# goes back to the same trip on the trip screen.
# Usage: test_flight_plan.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin flight-plan

ts_demo_workdir "$share" @ || fail "no working directory"

ts_start "$name" "$dir" "'$bin/VX3'; echo EXITED:\$?" || fail "tmux did not start"
first_line=$(head -n 1 "$dir/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
ts_wait "$name" "$first_line" 1 || fail "the intro's first line is not on row 1"
ts_intro_to_menu "$name" || fail "the master menu did not start"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"

ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
trip_rows=$(for row in 3 4 5 6; do ts_row "$name" "$row"; done)
[[ $(ts_row "$name" 3) == " SAN FRANCISC KSFO"* ]] || fail "the first waypoint is not KSFO"
[[ $(ts_row "$name" 6) == " SANTA BARBAR KSBA"* ]] || fail "the last waypoint is not KSBA"

ts_send "$name" F
ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "F did not start the planner"
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
[[ $(ts_row "$name" 1) == "CRUISING  TRUE A/S"* ]] || fail "no altitude table heading"
# Eastbound under VFR: 1500 feet and every 2000 above.
[[ $(ts_row "$name" 4) == "   1500 "* ]] || fail "the lowest altitude is not 1500"
[[ $(ts_row "$name" 5) == "   3500 "* ]] || fail "the next altitude is not 3500"

ts_send "$name" F
ts_wait "$name" "-WAYPOINT NAME---ELEV.--DIST.---CRS--" 1 || fail "no flight log"
ts_wait "$name" "TRIP TOTALS" || fail "no trip totals"
ts_wait "$name" "O=Output to printer" 24 || fail "no flight plan menu"
ts_send "$name" O
ts_wait "$name" "Is the printer ready" 22 || fail "O did not ask for the printer"
ts_send "$name" Y
ts_wait "$name" "W=Winds aloft entry" 22 || fail "the menu did not come back after printing"

[[ -s $dir/LPT1.PRN ]] || fail "nothing printed into LPT1.PRN"
form=$(tr -d '\r' <"$dir/LPT1.PRN")
expect_line() {
  grep -qxF -- "$1" <<<"$form" || fail "LPT1.PRN holds no line '$1':"$'\n'"$form"
}
expect_prefix() {
  grep -qF -- "$1" <<<"$form" || fail "LPT1.PRN holds no '$1':"$'\n'"$form"
}
expect_line "|DEPARTURE     | FREQ.|  ALT. | TAS |          | DEPART. | ARRIVAL | ENROUTE |"
expect_line "|WAYPOINT NAME | FREQ.| DIST. | CRS |WDIR |WVEL | HDG |  GS |    ETE  |  FUEL|"
expect_prefix "|SAN FRANCISC  |"
expect_prefix "|MONTEREY PEN  |"
expect_prefix "|SAN LUIS OBI  |"
expect_prefix "|SANTA BARBAR  |"
expect_prefix "|TRIP TOTALS   |"
expect_line "        N A M E-----IDENT.---LATITUDE-----LONGITUDE----MAG.VAR---ELEV."
for waypoint in "SAN FRANCISCKSFO" "MONTEREY PENKMRY" "SANTA BARBARKSBA"; do
  expect_prefix "        $waypoint    "
done

ts_send "$name" T
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T did not ask"
ts_send "$name" Y
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 10 || fail "no trip screen after T"
ts_wait "$name" "trip  1 of 31" 25 || fail "no status box"
again=$(for row in 3 4 5 6; do ts_row "$name" "$row"; done)
[[ $again == "$trip_rows" ]] || fail "another trip is shown:"$'\n'"$again"$'\n'"instead of"$'\n'"$trip_rows"

echo "PASS: terminal_flight_plan"
