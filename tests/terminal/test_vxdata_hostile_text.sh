#!/usr/bin/env bash
# vxdata in a real terminal on an airports.csv whose names and values hold terminal control
# sequences (a window title, a clear screen, a cursor jump, a C1 CSI): the report shows them as
# \xHH text, the pane keeps the title it had and the lines above stay on the screen.
# Usage: test_vxdata_hostile_text.sh PATH-TO-VXDATA
set -u

vxdata=${1:?usage: $0 PATH-TO-VXDATA}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-hostile

{
  printf '"ident","type","name","latitude_deg","longitude_deg","elevation_ft","iso_country",'
  printf '"iso_region","municipality"\n'
  printf '"KEVL","small_airport","Evil \033]2;PWNED\007\033[2J\033[H Field",30.1,-97.1,99999,'
  printf '"US","US-TX",""\n'
  printf '"KEV2","small_airport","Second \302\233""2J Strip",30.2,-97.2,1e300,"US","US-TX",'
  printf '"Town\033]0;PWNED-TOO\007"\n'
} >"$dir/hostile.csv"
{
  printf '"ident","type","name","latitude_deg","longitude_deg","elevation_ft","iso_country",'
  printf '"iso_region"\n'
  printf '"KBAD","small_airport","Bad","3\033[2J\033]2;PWNED\007",-97,10,"US","US-TX"\n'
} >"$dir/bad.csv"
# The title is set first, so that the test sees the terminal obey a title sequence.
cat >"$dir/run.sh" <<SCRIPT
printf '\033]2;VX-TITLE\033\\\\'
echo LINE-BEFORE-VXDATA
'$vxdata' import --nav H.NAV --airports hostile.csv --date 2025-06-01
echo EXITED:\$?
'$vxdata' import --nav B.NAV --airports bad.csv --date 2025-06-01
echo FAILED:\$?
SCRIPT

ts_start "$name" "$dir" "sh ./run.sh" || fail "tmux did not start"
ts_wait "$name" "FAILED:1" || fail "vxdata did not end with exit code 1 on the bad file"

# Wrapped lines joined, so that a long report line reads as one.
screen=$(ts_tmux "$name" capture-pane -p -J -t "$name")
[[ $screen == *"EXITED:0"* ]] || fail "the import of the hostile file did not succeed"
[[ $screen == *"LINE-BEFORE-VXDATA"* ]] || fail "the screen was cleared"
[[ $(ts_row "$name" 1) == "LINE-BEFORE-VXDATA" ]] || fail "the first line moved off row 1"
title=$(ts_tmux "$name" display-message -p -t "$name" '#{pane_title}')
[[ $title == "VX-TITLE" ]] || fail "the pane title is '$title', expected VX-TITLE"
[[ $screen == *'Evil \x1B]2;PWNED\x07\x1B[2J\x1B[H Field'* ]] || fail "the name is not shown escaped"
[[ $screen == *'Second \xC2\x9B"2J Strip'* ]] || fail "the C1 control is not shown escaped"
[[ $screen == *'latitude_deg "3\x1B[2J\x1B]2;PWNED\x07" is not a number'* ]] ||
  fail "the bad value is not shown escaped"
[[ $screen == *"elevation 1e300 ft is outside -211 to 12999: stored as not known"* ]] ||
  fail "the elevation 1e300 is not reported"
[[ -s $dir/H.NAV && ! -e $dir/B.NAV ]] || fail "the files written are not the expected ones"

echo "PASS: terminal_vxdata_hostile_text"
