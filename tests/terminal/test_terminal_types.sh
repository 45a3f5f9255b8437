#!/usr/bin/env bash
# The master menu under terminal types other than xterm, in a real terminal (tmux runs the
# program with TERM set for it alone). Without an alternate screen (linux, vt100, ansi) Q
# leaves a cleared terminal with the shell's next line at the top; a terminal that cannot place
# the cursor (dumb) is refused with a message and exit status 1, and nothing is drawn.
# Usage: test_terminal_types.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin terminal-types

ts_demo_workdir "$share" S || fail "no working directory"
prompt="Press appropriate key for required function."

# The letter of a start by the start program, for each run (the start check writes "@").
set_letter() { printf 'S' | dd of="$dir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc status=none; }

for type in linux vt100 ansi; do
  set_letter
  ts_start "$name" "$dir" "TERM=$type '$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
  ts_wait "$name" "$prompt" 24 || fail "TERM=$type: no master menu"
  ts_send "$name" q
  ts_wait "$name" "EXITED:0" || fail "TERM=$type: Q did not end the program"
  [[ $(ts_row "$name" 1) == "EXITED:0" ]] ||
    fail "TERM=$type: the shell's next line is not at the top of a cleared terminal"
  for row in $(seq 2 25); do
    [[ -z $(ts_row "$name" "$row") ]] || fail "TERM=$type: row $row was not cleared"
  done
  ts_kill "$name"
done

set_letter
ts_start "$name" "$dir" "TERM=dumb '$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "EXITED:1" || fail "TERM=dumb is not refused with exit status 1"
[[ $(ts_row "$name" 1) == "Cannot use this terminal (TERM=dumb): it cannot place the cursor."* ]] ||
  fail "TERM=dumb: no clear message"
[[ $(ts_capture "$name") != *"MASTER MENU"* ]] || fail "TERM=dumb: the menu was drawn"
letter=$(dd if="$dir/VXSETUP3.CTL" bs=1 skip=14 count=1 2>/dev/null)
[[ $letter == "S" ]] || fail "TERM=dumb: the program ran on (the setup file holds '$letter')"

echo "PASS: terminal_terminal_types"
