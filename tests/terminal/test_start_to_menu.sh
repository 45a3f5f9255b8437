#!/usr/bin/env bash
# A fresh working directory in a real terminal: VX3 shows the intro, Enter pages through it
# and starts the master menu, which asks for both file names on a fresh start; D changes the
# unit on the screen and Q ends the program without writing it.
# Usage: test_start_to_menu.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin start-menu

cp "$share"/* "$dir"/
ts_start "$name" "$dir" "'$bin/VX3'; echo EXITED:\$?" || fail "tmux did not start"

first_line=$(head -n 1 "$dir/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
ts_wait "$name" "$first_line" 1 || fail "the intro's first line is not on row 1"

ts_intro_to_menu "$name" || fail "the master menu did not start"
ts_choose_files "$name" demo demo || fail "the menu did not take the active files"
[[ $(ts_row "$name" 13) == *"DEMO"* ]] || fail "the navaid name is not shown"

ts_send "$name" d
ts_wait "$name" "kilometers/kph" 17 || fail "D did not change the unit"
ts_send "$name" Escape
ts_wait "$name" "Wrong key pressed, try again." 25 || fail "Esc is not a wrong key"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the program"

letter=$(dd if="$dir/VXSETUP3.CTL" bs=1 skip=14 count=1 2>/dev/null)
[[ $letter == "@" ]] || fail "the setup file holds '$letter' in column 15, expected '@'"
names=$(dd if="$dir/VXSETUP3.CTL" bs=1 skip=48 count=16 2>/dev/null)
[[ $names == "DEMO    DEMO    " ]] || fail "the names stored are '$names'"
unit=$(od -An -tx1 -j24 -N4 "$dir/VXSETUP3.CTL" | tr -d ' \n')
[[ $unit == "00000081" ]] || fail "the unit was written although Q writes nothing: $unit"

echo "PASS: terminal_start_to_menu"
