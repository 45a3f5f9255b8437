#!/usr/bin/env bash
# Where a hand-over finds the next program, with the real binaries in a real terminal: beside
# the running executable first, so a working directory that brings its own VXMMENU3 does not
# get it run; in the working directory only when the program is not beside the executable.
# Usage: test_program_lookup.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin program-lookup

menu="GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN"
work="$dir/work"
mkdir -p "$work" "$dir/system" "$dir/alone" || fail "no directories"
cp "$bin/VX3" "$bin/VXMMENU3" "$dir/system/" || fail "no copy of the programs"
cp "$bin/VX3" "$dir/alone/" || fail "no copy of VX3"
saved=$dir
dir=$work
ts_demo_workdir "$share" @ || fail "no working directory"
dir=$saved
cat >"$work/VXMMENU3" <<'SCRIPT'
#!/bin/sh
echo "THE WORKING DIRECTORY'S OWN VXMMENU3"
SCRIPT
chmod +x "$work/VXMMENU3"

# Pages through the intro with Enter until the next program shows TEXT.
start_through_intro() {
  local text=$1 first_line
  first_line=$(head -n 1 "$work/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
  ts_wait "$name" "$first_line" 1 || fail "no intro"
  for _ in 1 2 3 4 5 6; do
    ts_send "$name" Enter
    ts_wait "$name" "$text" "" 2 2>/dev/null && return 0
  done
  return 1
}

ts_start "$name" "$work" "'$dir/system/VX3'; echo EXITED:\$?" || fail "tmux did not start"
start_through_intro "$menu" || fail "the master menu beside VX3 did not start"
[[ $(ts_capture "$name") != *"OWN VXMMENU3"* ]] || fail "the working directory's program ran"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the master menu"
ts_kill "$name"

# Nothing beside the executable: the working directory's program is the one.
ts_start "$name" "$work" "'$dir/alone/VX3'; echo EXITED:\$?" || fail "tmux did not start"
start_through_intro "OWN VXMMENU3" || fail "the program in the working directory was not found"

echo "PASS: terminal_program_lookup"
