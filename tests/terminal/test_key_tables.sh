#!/usr/bin/env bash
# The screens' key tables in a real terminal with the demo files: from the master menu to the
# end of the planner every command is typed as a small letter, keypad digits move as the arrows
# do, and a letter without a command, a function key or Esc is answered as a wrong key.
# Usage: test_key_tables.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin key-tables

ts_demo_workdir "$share" S || fail "no working directory"
wrong="Wrong key pressed, try again."

ts_start "$name" "$dir" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
ts_send "$name" z
ts_wait "$name" "$wrong" 25 || fail "z is not a wrong key on the master menu"
ts_send "$name" n
ts_wait "$name" "NAVIGATION AID SCREEN - RELEASE 3.10" 1 10 || fail "n did not show the navaids"

# A letter without a command: the wrong-key answer, not the printed listing.
ts_send "$name" z
ts_wait "$name" "$wrong" 25 || fail "z is not a wrong key on the navaid screen"
[[ $(ts_row "$name" 20) != *"Is the printer ready"* ]] || fail "z asked for the printer"
ts_press "$name" 6 || fail "6 did not move the selector to the next column"
ts_send "$name" F1
ts_wait "$name" "$wrong" 25 || fail "F1 is not a wrong key on the navaid screen"
ts_press "$name" Right || fail "Right did not move the selector"
ts_send "$name" Escape
ts_wait "$name" "$wrong" 25 || fail "Esc is not a wrong key on the navaid screen"
ts_send "$name" o
ts_wait "$name" "Is the printer ready" 20 || fail "o did not ask for the printer"
ts_send "$name" n
ts_wait "$name" "=Add a new navaid entry" 21 || fail "the menu did not come back"

ts_send "$name" t
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "t did not show the trips"
ts_press "$name" 2 || fail "2 did not move the trip selector"
ts_send "$name" f
ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "f did not start the planner"

ts_send "$name" a
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "a did not ask for VFR"
ts_send "$name" y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
ts_press "$name" 2 || fail "2 did not move the altitude selection"
ts_send "$name" f
ts_wait "$name" "-WAYPOINT NAME---ELEV.--DIST.---CRS--" 1 || fail "f did not show the flight log"
ts_send "$name" w
ts_wait "$name" "WINDS ALOFT ANALYSIS FOR LEG" 1 || fail "w did not show the winds analysis"
ts_send "$name" F10
ts_wait "$name" "$wrong" 25 || fail "F10 is not a wrong key on the winds analysis"
ts_send "$name" f
ts_wait "$name" "-WAYPOINT NAME---ELEV.--DIST.---CRS--" 1 || fail "f did not go back to the log"
ts_send "$name" q
ts_wait "$name" "Do you want to Quit and return to DOS" 23 || fail "q did not ask"
ts_send "$name" y
ts_wait "$name" "EXITED:0" || fail "the planner did not end normally"

echo "PASS: terminal_key_tables"
