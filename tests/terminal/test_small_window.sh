#!/usr/bin/env bash
# The master menu in a real terminal that is made too small: only the notice shows, whole even
# in a 40 x 10 window, and no key acts (c ZZZ Enter Enter would change the navaid file's name,
# q would end the program); back at 80 x 25 the whole screen is painted again and keys act.
# Usage: test_small_window.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin small-window

ts_demo_workdir "$share" S || fail "no working directory"
menu="GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN"
prompt="Press appropriate key for required function."

ts_start "$name" "$dir" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "$prompt" 24 || fail "no master menu"
setup_started=$(cksum <"$dir/VXSETUP3.CTL")  # the start check writes its "@"

resize() { ts_tmux "$name" resize-window -t "$name" -x "$1" -y "$2"; }

resize 79 25
ts_wait "$name" "Please enlarge the window to 80 x 25 (now 79 x 25)." || fail "no notice at 79 x 25"
ts_send "$name" c
ts_type "$name" ZZZ
ts_send "$name" Enter
ts_send "$name" Enter
ts_send "$name" q
sleep 1
screen=$(ts_capture "$name")
[[ $screen != *EXITED* ]] || fail "q ended the program while the window was too small"
[[ $screen != *"Enter the name"* ]] || fail "c asked for a name while the window was too small"

resize 40 10
ts_wait "$name" "(now 40 x 10)." || fail "the notice is not whole in a 40 x 10 window"
notice=$(ts_capture "$name" | tr -s ' \n' '  ')
[[ $notice == *"Please enlarge the window to 80 x 25 (now 40 x 10)."* ]] ||
  fail "the notice is cut in a 40 x 10 window: $notice"

resize 80 25
ts_wait "$name" "$menu" 1 || fail "the menu was not painted again"
ts_wait "$name" "$prompt" 24 || fail "the menu prompt was not painted again"
[[ $(ts_row "$name" 13) == *"DEMO"* ]] || fail "the navaid file's name changed on the screen"
[[ $(cksum <"$dir/VXSETUP3.CTL") == "$setup_started" ]] ||
  fail "a key typed while the window was too small changed VXSETUP3.CTL"

ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "q does not end the program at 80 x 25"
echo "PASS: terminal_small_window"
