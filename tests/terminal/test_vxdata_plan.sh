#!/usr/bin/env bash
# vxdata plan in a real terminal beside the planner, with the demo files: the planner shows the
# flight log of the second demo trip with the third aircraft (VFR, the proposed altitude); after
# Q, vxdata plan prints the same lines for the same trip and aircraft and writes the kneeboard
# PDF, and an altitude the VFR list does not hold is refused with exit status 1 and no PDF, as is
# a trip that a forecast wind too strong for the aircraft leaves no altitude to fly.
# Usage: test_vxdata_plan.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-plan

ts_demo_workdir "$share" @ || fail "no working directory"

# 300 knots on the second leg of the first trip at every altitude.
cat >"$dir/WINDS.TXT" <<'EOF_WINDS'
VXW3 WINDS ALOFT
SOURCE FB storm
RUN 2024-05-01T12:00Z
VALID 2024-05-01T18:00Z
TRIP 1 of DEMO.TRP
LEG "MONTEREY PENK" "SAN LUIS OBIK"
   3000   140   300
END
EOF_WINDS

plan="'$bin/vxdata' plan --nav DEMO.NAV --trips DEMO.TRP --trip 2 --aircraft 3"
storm="'$bin/vxdata' plan --nav DEMO.NAV --trips DEMO.TRP --trip 1 --aircraft 1 --winds WINDS.TXT"
ts_start "$name" "$dir" "'$bin/VX3'; $plan --pdf plan.pdf; echo PLAN:\$?; \
$plan --altitude 4000 --pdf refused.pdf; echo REFUSED:\$?; \
$storm --pdf storm.pdf; echo STORM:\$?" || fail "tmux did not start"
ts_intro_to_menu "$name" || fail "the master menu did not start"
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
ts_send "$name" 3
ts_wait "$name" "trip  2 of 31" 25 || fail "PgDn did not show the second trip"
ts_send "$name" F
ts_wait "$name" "Aircraft 1 of 3" 25 10 || fail "F did not start the planner"
ts_send "$name" 3
ts_wait "$name" "Aircraft 2 of 3" 25 || fail "PgDn did not show the second aircraft"
ts_send "$name" 3
ts_wait "$name" "Aircraft 3 of 3" 25 || fail "PgDn did not show the third aircraft"
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
ts_send "$name" F
ts_wait "$name" "O=Output to printer" 24 || fail "no flight plan display"

# The display from its heading to the cruising airspeed line.
mapfile -t display < <(ts_flight_plan_rows "$name")
[[ ${display[0]} == "-WAYPOINT NAME---ELEV.--DIST.---CRS--"* ]] || fail "no flight log heading"
[[ ${display[-1]} == *"CRUISING TRUE AIRSPEED"* ]] || fail "no cruising airspeed line"

ts_send "$name" Q
ts_wait "$name" "Do you want to Quit and return to DOS" 23 || fail "Q did not ask"
ts_send "$name" Y
ts_wait "$name" "STORM:" "" 20 || fail "vxdata plan did not run after the planner"

# What vxdata printed, its long lines joined as the terminal wrapped them: the log stands
# between the first two empty lines after its first line.
pane=$(ts_tmux "$name" capture-pane -p -J -t "$name" | sed 's/[[:space:]]*$//')
mapfile -t printed < <(awk '/^Trip 2 of DEMO.TRP, aircraft 3 N7762H HI-PERF 300HP/ { found = 1; next }
  found && /^$/ { if (inlog) exit; inlog = 1; next }
  inlog { print }' <<<"$pane")
((${#printed[@]} == ${#display[@]})) ||
  fail "vxdata printed ${#printed[@]} log lines, the display shows ${#display[@]}"
for i in "${!display[@]}"; do
  [[ ${printed[$i]} == "${display[$i]}" ]] ||
    fail "line $((i + 1)): vxdata printed '${printed[$i]}', the display shows '${display[$i]}'"
done

grep -q "^PLAN:0$" <<<"$pane" || fail "vxdata plan did not end with status 0"
grep -qF "Wrote the kneeboard plan (1 page, A5) to plan.pdf." <<<"$pane" || fail "no report of the PDF"
[[ $(head -c 5 "$dir/plan.pdf") == "%PDF-" ]] || fail "plan.pdf is not a PDF"
if command -v pdfinfo >/dev/null; then
  pdfinfo "$dir/plan.pdf" | grep -q "^Pages: *1$" || fail "plan.pdf has not one page"
fi

grep -q "^REFUSED:1$" <<<"$pane" || fail "an altitude not listed did not end with status 1"
grep -qF "vxdata: --altitude: 4000 ft is not a VFR cruising altitude of this trip and aircraft" \
  <<<"$pane" || fail "no answer for the altitude not listed"
[[ ! -e $dir/refused.pdf ]] || fail "a refused plan wrote refused.pdf"

grep -q "^STORM:1$" <<<"$pane" || fail "a trip no altitude can fly did not end with status 1"
grep -qF "***** check for incorrect wind data: aircraft 1 can fly none of the VFR" <<<"$pane" ||
  fail "no wind-data answer for the trip no altitude can fly"
[[ ! -e $dir/storm.pdf ]] || fail "a refused plan wrote storm.pdf"

echo "PASS: terminal_vxdata_plan"
