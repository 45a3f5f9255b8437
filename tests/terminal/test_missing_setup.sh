#!/usr/bin/env bash
# VXMMENU3 in an empty directory, in a real terminal: it stops on the missing setup file,
# refuses a wrong key, ends on Esc with the exit status of a stop (1) and leaves no
# VXSETUP3.CTL behind.
# Usage: test_missing_setup.sh PATH-TO-VXMMENU3
set -u

program=${1:?usage: $0 PATH-TO-VXMMENU3}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin missing-setup

expect_row() {
  local row=$1 text=$2 actual
  actual=$(ts_row "$name" "$row")
  [[ $actual == "$text" ]] || fail "row $row is '$actual', expected '$text'"
}

ts_start "$name" "$dir" "'$program'; echo EXITED:\$?" || fail "tmux did not start"

ts_wait "$name" "File VXSETUP3.CTL missing or defective." 25 || fail "no message on row 25"
expect_row 12 "Do NOT try to use this copy of the program.  If you can't fix the"
expect_row 13 "problem, contact the user group or other source where you got it."
expect_row 14 "Press the Esc key to return to DOS."

ts_send "$name" x
ts_wait "$name" "Wrong key pressed, try again." 25 || fail "no wrong-key message"
expect_row 14 "Press the Esc key to return to DOS."

ts_send "$name" Escape
ts_wait "$name" "EXITED:1" || fail "the stop did not end the program with exit status 1"

[[ ! -e $dir/VXSETUP3.CTL ]] || fail "VXSETUP3.CTL was left behind"
remaining=$(ls -A "$dir")
[[ -z $remaining ]] || fail "files left behind: $remaining"

echo "PASS: terminal_missing_setup"
