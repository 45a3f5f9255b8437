#!/usr/bin/env bash
# Temperatures aloft in a real terminal with the demo files: vxdata winds writes a winds-aloft
# text's temperatures into WINDS.TXT for the first demo trip; W on the planner's aircraft screen
# takes them, and the altitude screen says so on its message line and shows the figures of
# those density altitudes; vxdata plan on the same file gives the same figures, and on the
# same winds without temperatures other ones.
# Usage: test_forecast_temperatures.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin forecast-temperatures

ts_demo_workdir "$share" @ || fail "no working directory"
# About 16 C above the standard from 6000 ft up (none at 3000 ft, as the text gives none there).
cat >"$dir/fb.txt" <<'TEXT'
FBUS31 KWNO 011959
FD1US1
DATA BASED ON 011800Z
VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000

FT  3000    6000    9000   12000   18000   24000  30000  34000  39000
SFO 2812 2915+21 2920+15 2925+09 2735-04 2745-26 275241 276250 771159
SBA 2508 2610+23 2715+17 2720+11 2730-02 2740-24 275039 276048 277057
TEXT

winds="'$bin/vxdata' winds --nav DEMO.NAV --trips DEMO.TRP --trip 1 --fb fb.txt --time 2024-05-02T00:00Z"
plan="'$bin/vxdata' plan --nav DEMO.NAV --trips DEMO.TRP --trip 1 --altitude 7500"
ts_start "$name" "$dir" "$winds; echo WINDS:\$?; read -r; '$bin/VX3'; clear; \
$plan --winds WINDS.TXT --pdf plan.pdf; echo PLAN:\$?; read -r; clear; \
$plan --winds BARE.TXT --pdf bare.pdf; echo BARE:\$?" || fail "tmux did not start"
ts_wait "$name" "WINDS:0" "" 20 || fail "vxdata winds did not end with status 0"
report=$(ts_tmux "$name" capture-pane -p -J -t "$name")
grep -qF "20 altitudes, 3000 to 39000 ft, 17 with temperatures" <<<"$report" ||
  fail "no temperatures in the report: $report"
grep -q "TEMPERATURE (C)" "$dir/WINDS.TXT" || fail "WINDS.TXT has no temperature column"
# The same winds without the temperature column.
sed -E 's/^( +[0-9]+ +[0-9]+ +[0-9]+) +-?[0-9.]+$/\1/' "$dir/WINDS.TXT" >"$dir/BARE.TXT"
grep -qE '^ +6000 +[0-9]+ +[0-9]+$' "$dir/BARE.TXT" || fail "BARE.TXT keeps its temperatures"
ts_send "$name" Enter

ts_intro_to_planner "$name" || fail "VX3 did not get through the menu and trip 1 to the planner"
ts_send "$name" W
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "W did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "Forecast winds valid 2024-05-02T00:00Z from FB fb.txt" 4 || fail "no forecast line"
for leg in 1 2 3; do
  ts_wait "$name" " $leg    " || fail "no entry for leg $leg"
  ts_send "$name" Enter
done
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen after the winds"
ts_wait "$name" "Density altitudes from forecast temperatures" 25 ||
  fail "the message line does not name the forecast temperatures"

# VFR eastbound: 1500 ft on row 4, 7500 ft on row 7.
row=$(ts_row "$name" 7)
[[ $row == "   7500 "* ]] || fail "7500 ft is not on row 7: $row"
screen_tas=$(cut -c 11-16 <<<"$row" | tr -d ' ')
screen_fuel=$(cut -c 17-25 <<<"$row" | tr -d ' ')
screen_total=$(cut -c 43-50 <<<"$row" | tr -d ' ')
[[ $screen_tas =~ ^[0-9]+\.[0-9]$ && $screen_fuel =~ ^[0-9]+\.[0-9]$ &&
  $screen_total =~ ^[0-9]+:[0-9]{2}:[0-9]{2}$ ]] || fail "no figures on the 7500 ft row: $row"

ts_send "$name" F
ts_wait "$name" "O=Output to printer" 24 || fail "no flight plan display"
ts_send "$name" Q
ts_wait "$name" "Do you want to Quit and return to DOS" 23 || fail "Q did not ask"
ts_send "$name" Y

# vxdata plan with the same file: the same figures, and the line of the deviations.
ts_wait "$name" "PLAN:" "" 20 || fail "vxdata plan did not run after the planner"
pane=$(ts_tmux "$name" capture-pane -p -J -t "$name" | sed 's/[[:space:]]*$//')
grep -q "^PLAN:0$" <<<"$pane" || fail "vxdata plan did not end with status 0: $pane"
grep -qF "7500 ft ISA+" <<<"$pane" || fail "vxdata plan gives no deviation for 7500 ft"
tas_line=$(grep "CRUISING TRUE AIRSPEED" <<<"$pane")
[[ $tas_line == *"= $screen_tas MPH AT  7500 FT"* ]] ||
  fail "vxdata plan flies '$tas_line', the altitude screen $screen_tas"
totals=$(grep "^ TRIP TOTALS" <<<"$pane")
[[ $totals == *" $screen_total "* && $totals == *" $screen_fuel" ]] ||
  fail "vxdata plan's totals '$totals', the altitude screen's $screen_total and $screen_fuel"

# Without the temperatures the same winds fly other figures.
ts_send "$name" Enter
ts_wait "$name" "BARE:" "" 20 || fail "vxdata plan did not run on BARE.TXT"
bare=$(ts_tmux "$name" capture-pane -p -J -t "$name" | sed 's/[[:space:]]*$//')
grep -q "^BARE:0$" <<<"$bare" || fail "vxdata plan on BARE.TXT did not end with status 0"
grep -qF "Density altitudes from forecast temperatures" <<<"$bare" &&
  fail "vxdata plan names forecast temperatures that BARE.TXT has not"
bare_tas=$(grep "CRUISING TRUE AIRSPEED" <<<"$bare")
[[ $bare_tas != "$tas_line" ]] || fail "the temperatures changed nothing: $bare_tas"

echo "PASS: terminal_forecast_temperatures"
