#!/usr/bin/env bash
# Forecast winds in a real terminal with the demo files: vxdata winds writes WINDS.TXT for the
# first demo trip from a winds-aloft text, and W on the planner's aircraft screen enters its
# rows for every leg, says which forecast it used, and the flight log flies them. A WINDS.TXT
# spoilt by hand afterwards gets one line on the winds screen, and the winds are asked for as
# without it.
# Usage: test_forecast_winds.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin forecast-winds

ts_demo_workdir "$share" @ || fail "no working directory"
cat >"$dir/fb.txt" <<'TEXT'
FBUS31 KWNO 011959
FD1US1
DATA BASED ON 011800Z
VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000

FT  3000    6000    9000   12000   18000   24000  30000  34000  39000
SFO 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 771159
SBA 2508 2610+13 2715+07 2720+01 2730-12 2740-24 275039 276048 277057
TEXT
report=$(cd "$dir" && "$bin/vxdata" winds --nav DEMO.NAV --trips DEMO.TRP --trip 1 --fb fb.txt \
  --time 2024-05-02T00:00Z 2>&1) || fail "vxdata winds failed: $report"
[[ $report == *"Wrote the winds of 3 legs of trip 1 to ./WINDS.TXT."* ]] || fail "vxdata said: $report"
[[ -s $dir/WINDS.TXT ]] || fail "no WINDS.TXT"

ts_start "$name" "$dir" "'$bin/VX3'; echo EXITED:\$?" || fail "tmux did not start"
first_line=$(head -n 1 "$dir/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
ts_wait "$name" "$first_line" 1 || fail "the intro's first line is not on row 1"
menu="GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN"
for _ in 1 2 3 4 5 6; do
  ts_send "$name" Enter
  ts_wait "$name" "$menu" 1 2 2>/dev/null && break
done
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"

# The planner's W: VFR, and the forecast of leg 1 stands as typed, the altitude prompt below it.
enter_winds() {
  ts_send "$name" F
  ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "F did not start the planner"
  ts_send "$name" W
  ts_wait "$name" "Do you wish to fly VFR" 23 || fail "W did not ask for VFR"
  ts_send "$name" Y
  ts_wait "$name" "For best results, enter winds aloft for" 1 || fail "no winds entry"
}
enter_winds
ts_wait "$name" "Forecast winds valid 2024-05-02T00:00Z from FB fb.txt" 4 || fail "no forecast line"
# SFO: 280 degrees at 12 knots at 3000 ft, 13.8 mph on the demo's statute miles.
[[ $(ts_row "$name" 8) == " 1    SAN FRANCISCK MONTEREY PENK      3000          280           14" ]] ||
  fail "leg 1 does not begin with the forecast's 3000 ft"
# The rows go on by 1000 ft up to 18000 ft between the text's levels: 13000 ft between 12000 and
# 18000 ft, and 17000 ft (nearer 17500 ft than 18000 ft is, halfway going lower) ends the leg.
[[ $(ts_row "$name" 13) == " 1    SAN FRANCISCK MONTEREY PENK     13000          286           30" ]] ||
  fail "leg 1 has no row between the text's 12000 and 18000 ft"
[[ $(ts_row "$name" 15) == " 1    SAN FRANCISCK MONTEREY PENK     17000          272           38" ]] ||
  fail "leg 1 does not end with the forecast's 17000 ft"
[[ $(ts_row "$name" 16) == " 1    SAN FRANCISCK MONTEREY PENK" ]] || fail "no altitude prompt after the forecast"
[[ -z $(ts_row "$name" 24) ]] || fail "a leg with a forecast was asked about the previous leg"
ts_send "$name" Enter
ts_wait "$name" " 2    MONTEREY PENK SAN LUIS OBIK" 16 || fail "leg 2 does not follow leg 1"
ts_send "$name" Enter
ts_wait "$name" " 3    SAN LUIS OBIK SANTA BARBARK" || fail "leg 3 does not follow leg 2"
ts_send "$name" Enter
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen after the winds"
ts_send "$name" F
ts_wait "$name" "TRIP TOTALS" || fail "no flight log"
# The last leg flies SBA's wind, 250 to 270 degrees up to 9000 ft (SFO's are 280 and more).
ts_wait "$name" "SANTA BARBARK" || fail "no Santa Barbara line"
line=$(ts_capture "$name" | grep '^ SANTA BARBARK')
[[ $line == *" 25"[0-9]" "* || $line == *" 26"[0-9]" "* || $line == *" 27"[0-9]" "* ]] ||
  fail "the last leg flies no westerly wind: $line"

# A WINDS.TXT spoilt by hand: one line says so, and the winds are asked for as without it.
sed -i 's/^ *3000 *280 /   3000   999 /' "$dir/WINDS.TXT"
ts_send "$name" T
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T did not ask"
ts_send "$name" Y
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 10 || fail "no trip screen after T"
enter_winds
ts_wait "$name" "WINDS.TXT not used: line 8: the direction is not 0 to 359" 4 ||
  fail "no line for the spoilt file"
[[ $(ts_row "$name" 8) == " 1    SAN FRANCISCK MONTEREY PENK" ]] || fail "leg 1 is not asked for by hand"
ts_send "$name" Enter
ts_wait "$name" "Do you wish to use winds aloft from the previous leg" 24 || fail "leg 2 was not asked about"

echo "PASS: terminal_forecast_winds"
