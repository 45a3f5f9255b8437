#!/usr/bin/env bash
# The real binaries in a real terminal: from the master menu, N starts the maintenance program
# on a small navaid file; the navaid screen shows the entries, the selector moves down to the
# last one, and X saves nothing (nothing changed) and returns to the master menu.
# Usage: test_navaid_screen.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/../../terminal/tmux_session.sh"
ts_begin navaid-screen

# Writes bytes given as printf escapes to the end of a file.
put() { printf "$1" >>"$2"; }

cp "$share/VXSETUP3.CTL" "$share/VXMMENU3.HLP" "$share/VXNAVIG3.HLP" "$dir"/
setup="$dir/VXSETUP3.CTL"
# Letter "S" (as after the start program), data path the current directory, trip file
# FLIGHTS, navaid file PILOT.
printf 'S1' | dd of="$setup" bs=1 seek=14 conv=notrunc status=none
printf 'FLIGHTS PILOT   ' | dd of="$setup" bs=1 seek=48 conv=notrunc status=none

# PILOT.NAV: the header (maximum 3, count 3) and three navaids at 30:30:00 N, 97:15:00 W,
# variation 8:00 W, elevation 600, 112.50 MHz.
nav="$dir/PILOT.NAV"
: >"$nav"
put 'VXN3\x20\x00\x03\x00\x03\x00' "$nav"
head -c 22 /dev/zero >>"$nav"
for navaid in 'ALPHA       ' 'BRAVO       ' 'CHARLIE     '; do
  put "$navaid    " "$nav"
  put '\x00\x00\x74\x85\x00\x80\x42\x87\xe0\x01\x58\x02\x28\x23\x00\x00' "$nav"
done
# FLIGHTS.TRP: the header (last trip 30) and 31 empty trips.
trp="$dir/FLIGHTS.TRP"
: >"$trp"
put 'VXT3\x00\x01\x1e\x00\x1e\x00' "$trp"
head -c $((256 - 10 + 31 * 256)) /dev/zero >>"$trp"
nav_before=$(cksum <"$nav")
trp_before=$(cksum <"$trp")

ts_start "$name" "$dir" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN" 1 ||
  fail "the master menu did not start"
ts_send "$name" n
ts_wait "$name" "NAVIGATION AID SCREEN - RELEASE 3.10" 1 || fail "N did not start the navaid screen"
[[ $(ts_row "$name" 4) == " ALPHA               30:30:00 N    97:15:00 W    8:00 W    600   112.50" ]] ||
  fail "row 4 does not show ALPHA"
[[ $(ts_row "$name" 5) == " BRAVO"* ]] || fail "row 5 does not show BRAVO"
[[ $(ts_row "$name" 6) == " CHARLIE"* ]] || fail "row 6 does not show CHARLIE"
ts_wait "$name" "Press appropriate key for required function:" 24 || fail "no menu prompt"
[[ $(ts_row "$name" 24) == *" PILOT     is   3/  3 full" ]] || fail "row 24 does not end in the status"

ts_send "$name" Up
ts_wait "$name" "Selector block is at beginning of data." 25 || fail "Up on the first entry"
# Down twice reaches the last entry without a message; a third Down is refused there.
ts_press "$name" Down || fail "Down did not move the selector"
ts_press "$name" Down || fail "Down did not move the selector"
[[ $(ts_row "$name" 25) != *"Selector block"* ]] || fail "Down did not move the selector"
ts_send "$name" Down
ts_wait "$name" "Selector block is at end of data." 25 || fail "the selector is not on the last entry"

ts_send "$name" x
ts_wait "$name" "GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN" 1 ||
  fail "X did not return to the master menu"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu prompt"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the master menu"

[[ $(cksum <"$nav") == "$nav_before" ]] || fail "the navaid file changed"
[[ $(cksum <"$trp") == "$trp_before" ]] || fail "the trip file changed"
[[ ! -e "$dir/PILOT.NA\$" && ! -e "$dir/FLIGHTS.TR\$" ]] || fail "a replacement file was left"

echo "PASS: terminal_navaid_screen"
