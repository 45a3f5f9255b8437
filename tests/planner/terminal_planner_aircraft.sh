#!/usr/bin/env bash
# The planner in a real terminal, handed a trip as the trip screen leaves it (letter "F" and
# SKYROUTE.NAV): the aircraft screen shows the first sample aircraft, PgDn the second.
# Usage: terminal_planner_aircraft.sh BIN-DIR SHARE-DIR MAKE-ROUTE
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR MAKE-ROUTE}
share=${2:?usage: $0 BIN-DIR SHARE-DIR MAKE-ROUTE}
make_route=${3:?usage: $0 BIN-DIR SHARE-DIR MAKE-ROUTE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/../terminal/tmux_session.sh"
ts_begin planner-aircraft

cp "$share/VXSETUP3.CTL" "$share/VXAIRCF3.HLP" "$dir"/ 2>/dev/null ||
  cp "$share/VXSETUP3.CTL" "$dir"/ || fail "no shipped setup file"
chmod u+w "$dir/VXSETUP3.CTL"
printf 'F' | dd of="$dir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc 2>/dev/null
"$make_route" "$dir" || fail "the route file was not written"

ts_start "$name" "$dir" "'$bin/VXLANNR3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "RELEASE 3.10" 1 || fail "no aircraft screen"
ts_wait "$name" "Aircraft 1 of 3" 25 || fail "not the first aircraft"
[[ $(ts_row "$name" 1) == *"ID: N4417T    DESC.: TRAINER 160HP"* ]] || fail "not the trainer"
[[ $(ts_row "$name" 25) == "Note: Airspeeds entered & shown in mph"* ]] || fail "no units note"
[[ $(ts_row "$name" 24) == "T=Trip screen  C=Change selected item  W=Winds aloft  A=Altitude select  H=Help" ]] ||
  fail "no menu"
# The departure at 5280 feet: the standard temperature 40 replaces the stored one.
[[ $(ts_row "$name" 21) == *" 40" ]] || fail "the departure temperature is not 40"

letter=$(dd if="$dir/VXSETUP3.CTL" bs=1 skip=14 count=1 2>/dev/null)
[[ $letter == "@" ]] || fail "the setup file holds '$letter' in column 15, expected '@'"

ts_send "$name" NPage
ts_wait "$name" "Aircraft 2 of 3" 25 || fail "PgDn did not change the aircraft"
[[ $(ts_row "$name" 1) == *"ID: N2238R    DESC.: COMPLEX 200HP"* ]] || fail "not the complex single"
ts_send "$name" Down
for _ in $(seq 50); do
  [[ $(ts_row "$name" 25) != *"Note:"* ]] && break
  sleep 0.1
done
[[ $(ts_row "$name" 25) != *"Note:"* ]] || fail "a key did not clear the units note"
[[ $(ts_row "$name" 25) == *"Aircraft 2 of 3" ]] || fail "the aircraft number went with the note"

echo "PASS: terminal_planner_aircraft"
