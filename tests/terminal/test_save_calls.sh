#!/usr/bin/env bash
# The file calls of the real programs in a real terminal, traced with strace along a journey
# through four hand-overs: every data file is read whole in one call, a replaced file is
# written in one call and synced before its rename, and a hand-over syncs the data directory
# once, after its last rename (and not at all when it renamed nothing). No program loads the
# C++ runtime (vxdata does, through its libraries' own needs, and links it so that its modules
# share it: see tests/tools/vxdata/test_modules.sh).
# Usage: test_save_calls.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_need_strace
ts_begin "save-calls"

for program in VX3 VXMMENU3 VXNAVIG3 VXLANNR3; do
  dynamic=$(readelf -d "$bin/$program") || fail "readelf cannot read $program"
  needed=$(grep NEEDED <<<"$dynamic")  # none in a statically linked program
  [[ $needed == *libstdc++* ]] && fail "$program loads the C++ runtime: $needed"
done

ts_demo_workdir "$share" N || fail "cannot make the working directory"
trace=$(mktemp)
trap 'ts_kill "$name"; rm -rf "$dir"; [[ -n ${VX_KEEP:-} ]] && echo "kept $trace" || rm -f "$trace"' EXIT
# The leak checker of a sanitizer build cannot run under a tracer.
ts_start "$name" "$dir" "ASAN_OPTIONS=detect_leaks=0 strace -f -y -qq -o '$trace' \
  -e trace=execve,read,pread64,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2 \
  '$bin/VXNAVIG3'; echo EXITED:\$?" || fail "tmux did not start"

menu_prompt="Press appropriate key for required function."
navaid_prompt="Press appropriate key for required function:"
planner_menu="T=Trip screen  C=Change selected item"
nav_size=$(stat -c %s "$dir/DEMO.NAV")
trip_size=$(stat -c %s "$dir/DEMO.TRP")

# 1 VXNAVIG3: a navaid in no trip (the second, BAKERSF INTL) deleted, X saves the navaid file and
# hands over to the menu.
ts_wait "$name" "$navaid_prompt" 24 || fail "no navaid screen"
ts_send "$name" Down
ts_send "$name" d
ts_wait "$name" "Do you wish to delete ALL data" 20 || fail "D asked nothing"
ts_send "$name" y
ts_wait "$name" "$navaid_prompt" 24 || fail "no navaid screen after the delete"
ts_wait "$name" " BAKERSFIELD  KBFL" 5 || fail "BAKERSF INTL was not the one deleted"
ts_send "$name" x
# 2 VXMMENU3: T hands over to the trip screen.
ts_wait "$name" "$menu_prompt" 24 || fail "X did not reach the master menu"
ts_send "$name" t
# 3 VXNAVIG3: the first waypoint deleted, F saves the trip file, writes SKYROUTE.NAV and
# hands over to the planner.
ts_wait "$name" "TRIP DISPLAY SCREEN" 1 || fail "T did not reach the trip screen"
ts_send "$name" d
ts_wait "$name" "Delete this waypoint" 21 || fail "D asked nothing"
ts_send "$name" y
ts_wait "$name" " MONTEREY PEN KMRY" 3 || fail "the waypoint was not deleted"
ts_send "$name" F
# 4 VXLANNR3: T, Y back to the trip screen with nothing changed; 5 VXNAVIG3: X to the menu
# (the trip file's header alone, in place); 6 VXMMENU3: Q ends the system.
ts_wait "$name" "$planner_menu" 24 || fail "F did not reach the aircraft screen"
ts_send "$name" t
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T asked nothing"
ts_send "$name" y
ts_wait "$name" "TRIP DISPLAY SCREEN" 1 || fail "Y did not reach the trip screen"
ts_send "$name" x
ts_wait "$name" "$menu_prompt" 24 || fail "X did not reach the master menu"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the system"

# The trace in parts, one per program run: a part ends at the next program's execve.
part() {
  awk -v want="$1" '/ execve\(/ && / = 0$/ { ++n } n == want' "$trace"
}
# calls PART CALL FILE: the calls of that kind on that file (a path in the working directory,
# or the working directory itself).
calls() {
  local call=$2 file=$3
  [[ $file == . ]] && file=$dir || file=$dir/$file
  part "$1" | grep -F " $call(" | grep -cF "<$file>" || true
}
# whole PART CALL FILE SIZE: those calls that read or wrote SIZE bytes at once.
whole() {
  part "$1" | grep -F " $2(" | grep -F "<$dir/$3>" | grep -c "= $4\$" || true
}
expect() {
  local what=$1 got=$2 wanted=$3
  ((got == wanted)) || fail "$what: $got, not $wanted (trace: $(wc -l <"$trace") lines)"
}

expect "runs traced" "$(grep -c ' execve(.* = 0$' "$trace")" 6
# 1: the navaid file loaded in one read and saved: the old one read once more for the records
# after the entries, the new one written in one call and synced, the directory synced once.
expect "navaid file reads at the load and the save" "$(whole 1 pread64 DEMO.NAV "$nav_size")" 2
expect "other reads of the navaid file" "$(calls 1 read DEMO.NAV)" 0
expect "trip file reads" "$(whole 1 pread64 DEMO.TRP "$trip_size")" 1
expect "writes of the new navaid file" "$(whole 1 pwrite64 'DEMO.NA$' "$nav_size")" 1
expect "syncs of the new navaid file" "$(calls 1 fsync 'DEMO.NA$')" 1
expect "syncs of the directory before the menu" "$(calls 1 fsync .)" 1
# 2: the menu renames nothing: no sync at its hand-over.
expect "syncs by the menu" "$(part 2 | grep -c ' fsync(')" 0
# 3: two files replaced, each synced, one directory sync after the last rename.
expect "writes of the new trip file" "$(whole 3 pwrite64 'DEMO.TR$' "$trip_size")" 1
expect "syncs of the new trip file" "$(calls 3 fsync 'DEMO.TR$')" 1
expect "writes of the new SKYROUTE.NAV" "$(calls 3 pwrite64 'SKYROUTE.NA$')" 1
expect "syncs of the new SKYROUTE.NAV" "$(calls 3 fsync 'SKYROUTE.NA$')" 1
expect "syncs of the directory before the planner" "$(calls 3 fsync .)" 1
last_rename=$(part 3 | grep -n ' rename(' | tail -n 1 | cut -d: -f1)
directory_sync=$(part 3 | grep -nF " fsync(" | grep -F "<$dir>)" | cut -d: -f1)
((directory_sync > last_rename)) || fail "the directory was synced before the last rename"
# 4: the planner reads SKYROUTE.NAV and the setup file, each read whole in one call.
expect "reads of SKYROUTE.NAV" "$(whole 4 pread64 SKYROUTE.NAV "$(stat -c %s "$dir/SKYROUTE.NAV")")" 1
expect "reads of the whole setup file" "$(whole 4 pread64 VXSETUP3.CTL "$(stat -c %s "$dir/VXSETUP3.CTL")")" 1
expect "syncs by the planner and the rest" "$(awk '/ execve\(/ && / = 0$/ { ++n } n >= 4' "$trace" | grep -c ' fsync(')" 0
echo "PASS: one read and one write per file, one directory sync per hand-over that saved"
