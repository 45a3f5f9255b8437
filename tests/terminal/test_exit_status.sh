#!/usr/bin/env bash
# Exit statuses of the real programs in a real terminal: 0 after Q on the master menu, 1 after
# a stop on a written error ("Navaid file cannot be used."), 2 after the abnormal-end report,
# 128 + n after signal n; and whatever the signal, the terminal leaves the alternate screen.
# Usage: test_exit_status.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin exit-status

menu_prompt="Press appropriate key for required function."
set_letter() { printf '%s' "$1" | dd of="$dir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc status=none; }

# run PROGRAM: starts it in $dir, its process id in $dir/pid.
run() {
  ts_kill "$name"
  ts_start "$name" "$dir" "sh -c 'echo \$\$ >pid; exec \"$bin/$1\"'; echo EXITED:\$?" ||
    fail "tmux did not start"
}
expect_status() {
  ts_wait "$name" "EXITED:" "" 10 || fail "$2: the program did not end"
  ts_capture "$name" | grep -qx "EXITED:$1 *" || fail "$2: not exit status $1"
  [[ $(ts_tmux "$name" display-message -p -t "$name" '#{alternate_on}') == 0 ]] ||
    fail "$2: the terminal was left in the alternate screen"
}

ts_demo_workdir "$share" S || fail "no working directory"

# 0: Q on the master menu.
run VXMMENU3
ts_wait "$name" "$menu_prompt" 24 || fail "no master menu"
ts_send "$name" q
expect_status 0 "Q on the master menu"

# 128 + n: signals that a program cannot see coming, at the master menu.
for signal in TERM HUP QUIT USR1 PIPE; do
  set_letter S
  run VXMMENU3
  ts_wait "$name" "$menu_prompt" 24 || fail "no master menu"
  number=$(kill -l "$signal")
  kill "-$signal" "$(cat "$dir/pid")"
  expect_status $((128 + number)) "SIG$signal"
done

# 1: a navaid file whose count is above its maximum cannot be used.
cp "$dir/DEMO.NAV" "$dir/DEMO.SAV"
printf '\xff\x7f' | dd of="$dir/DEMO.NAV" bs=1 seek=8 conv=notrunc status=none
set_letter N
run VXNAVIG3
ts_wait "$name" "Navaid file cannot be used." 25 || fail "the navaid file was used"
ts_send "$name" Escape
expect_status 1 "the stop on a navaid file that cannot be used"
mv "$dir/DEMO.SAV" "$dir/DEMO.NAV"

# 2: the abnormal-end report (the setup file is a directory: no condition the start expects).
mv "$dir/VXSETUP3.CTL" "$dir/VXSETUP3.SAV"
mkdir "$dir/VXSETUP3.CTL"
run VXMMENU3
ts_wait "$name" "ENDED ABNORMALLY DUE TO RUN TIME ERROR" 20 || fail "no abnormal-end report"
ts_send "$name" Escape
expect_status 2 "the abnormal-end report"

echo "PASS: terminal_exit_status"
