#!/usr/bin/env bash
# vxdata metar and vxdata plan --metar in a real terminal beside the planner, with the demo
# files: the pilot types San Francisco's reported 35 C (95 F) as the departure temperature on
# the aircraft screen and takes the first demo trip's flight log; after Q, vxdata metar prints
# the field's line of the report, and vxdata plan --metar prints the same log lines as the
# display; a TAF is refused with exit status 1.
# Usage: test_vxdata_metar.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-metar

ts_demo_workdir "$share" @ || fail "no working directory"
printf 'METAR KSFO 011756Z 28015G25KT 10SM FEW008 35/09 A2992 RMK AO2\n' >"$dir/metar.txt"
printf 'TAF KSFO 011720Z 0118/0224 28012KT P6SM FEW010\n' >"$dir/taf.txt"

vxdata="'$bin/vxdata'"
plan="$vxdata plan --nav DEMO.NAV --trips DEMO.TRP --trip 1 --aircraft 1 --metar"
ts_start "$name" "$dir" "'$bin/VX3'; $vxdata metar --nav DEMO.NAV metar.txt; echo METAR:\$?; \
$plan metar.txt --pdf plan.pdf; echo PLAN:\$?; $plan taf.txt --pdf refused.pdf; echo TAF:\$?" ||
  fail "tmux did not start"
ts_intro_to_menu "$name" || fail "the master menu did not start"
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
ts_send "$name" F
ts_wait "$name" "Aircraft 1 of 3" 25 10 || fail "F did not start the planner"
ts_send "$name" C
ts_wait "$name" "Enter new value:" 23 || fail "C did not ask for the departure temperature"
ts_send "$name" 9 5 Enter
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
ts_send "$name" F
ts_wait "$name" "O=Output to printer" 24 || fail "no flight plan display"

mapfile -t display < <(ts_flight_plan_rows "$name")
[[ ${display[-1]} == *"CRUISING TRUE AIRSPEED"* ]] || fail "no cruising airspeed line"

ts_send "$name" Q
ts_wait "$name" "Do you want to Quit and return to DOS" 23 || fail "Q did not ask"
ts_send "$name" Y
ts_wait "$name" "TAF:" "" 20 || fail "vxdata did not run after the planner"

pane=$(ts_tmux "$name" capture-pane -p -J -t "$name" -S -200 | sed 's/[[:space:]]*$//')
grep -qxF "KSFO: wind 280/15G25 kt, temperature 35 C, dew point 9 C, altimeter 29.92 inHg, \
pressure altitude 13 ft, density altitude 2291 ft" <<<"$pane" || fail "no line of the field's weather"
grep -q "^METAR:0$" <<<"$pane" || fail "vxdata metar did not end with status 0"

mapfile -t printed < <(awk '/^Trip 1 of DEMO.TRP, aircraft 1 / { found = 1; next }
  found && /^$/ { if (inlog) exit; inlog = 1; next }
  inlog { print }' <<<"$pane")
((${#printed[@]} == ${#display[@]})) ||
  fail "vxdata printed ${#printed[@]} log lines, the display shows ${#display[@]}"
for i in "${!display[@]}"; do
  [[ ${printed[$i]} == "${display[$i]}" ]] ||
    fail "line $((i + 1)): vxdata printed '${printed[$i]}', the display shows '${display[$i]}'"
done
grep -qxF "Departure temperature 95 F (35 C) from the METAR, in place of the standard 59 F." \
  <<<"$pane" || fail "the plan did not say which departure temperature it flew"
grep -q "^PLAN:0$" <<<"$pane" || fail "vxdata plan --metar did not end with status 0"

grep -q "^TAF:1$" <<<"$pane" || fail "a TAF did not end with status 1"
grep -qF "vxdata: taf.txt line 1: a TAF (a forecast), not a METAR report" <<<"$pane" ||
  fail "no answer for the TAF"
[[ ! -e $dir/refused.pdf ]] || fail "a refused plan wrote refused.pdf"

echo "PASS: terminal_vxdata_metar"
