#!/usr/bin/env bash
# Ctrl-C and Ctrl-\ typed while one program hands the terminal to the next (T on the master
# menu starts the trip screen's program): at every moment the key either reaches a program as
# a key, or ends the system with the terminal given back (the alternate screen left) and exit
# status 128 + the signal. Run on the sanitizer build, whose slower start widens the window.
# Usage: test_handover_signals.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin handover-signals

menu_prompt="Press appropriate key for required function."
trip_screen="TRIP DISPLAY SCREEN - RELEASE"
ts_demo_workdir "$share" S || fail "no working directory"
cp "$dir/VXSETUP3.CTL" "$dir/setup.start"

ended=0
reached=0
# The key after T, at offsets of 0 to 0.3 s in steps of 0.01 s: before the menu hands over,
# in the hand-over, and once the trip screen runs.
for key in C-c 'C-\'; do
  case $key in
    C-c) signal=INT ;;
    *) signal=QUIT ;;
  esac
  for step in $(seq 0 30); do
    offset=$(printf '0.%02d' "$step")
    what="$key $offset s after T"
    cp "$dir/setup.start" "$dir/VXSETUP3.CTL"
    ts_kill "$name"
    # The pane's shell is in the programs' process group: it catches the signals (an ignored
    # one would be ignored by the programs too) so that it lives to tell the exit status.
    ts_start "$name" "$dir" "trap : INT QUIT; '$bin/VXMMENU3'; echo EXITED:\$?" ||
      fail "tmux did not start"
    ts_wait "$name" "$menu_prompt" 24 || fail "$what: no master menu"
    ts_send "$name" T
    sleep "$offset"
    ts_send "$name" "$key"
    # Either the system ends, or the trip screen runs on and takes the key as a key.
    outcome=
    for _ in $(seq 1 100); do
      screen=$(ts_capture "$name")
      if [[ $screen == *"EXITED:"* ]]; then
        outcome=ended
        break
      fi
      if [[ $screen == *"$trip_screen"* ]]; then
        sleep 0.3 # a signal pending in the new program ends it at its first wait
        screen=$(ts_capture "$name")
        [[ $screen == *"EXITED:"* ]] && outcome=ended || outcome=running
        break
      fi
      sleep 0.05
    done
    [[ -n $outcome ]] || fail "$what: neither ended nor reached the trip screen"
    if [[ $outcome == ended ]]; then
      ended=$((ended + 1))
      status=$(ts_capture "$name" | sed -n 's/.*EXITED:\([0-9]*\).*/\1/p')
      [[ $status == $((128 + $(kill -l "$signal"))) ]] ||
        fail "$what: exit status $status, not that of SIG$signal"
      [[ $(ts_tmux "$name" display-message -p -t "$name" '#{alternate_on}') == 0 ]] ||
        fail "$what: the system ended with the terminal left in the alternate screen"
    else
      reached=$((reached + 1))
    fi
  done
done
echo "PASS: terminal_handover_signals ($ended ended by the signal, $reached ran on)"
