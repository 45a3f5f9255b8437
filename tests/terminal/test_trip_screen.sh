#!/usr/bin/env bash
# The demo files in a real terminal: from the master menu T shows the first demo trip with its
# courses and distances, Down moves the selector, and F hands the trip to the planner through
# SKYROUTE.NAV: the planner shows its aircraft screen.
# Usage: test_trip_screen.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin trip-screen

# The letter of a start from VX3.
ts_demo_workdir "$share" S || fail "no working directory"

ts_start "$name" "$dir" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
[[ $(ts_row "$name" 3) == " SAN FRANCISC KSFO"* ]] || fail "the first waypoint is not KSFO"
row4=$(ts_row "$name" 4)
[[ $row4 == " MONTEREY PEN KMRY"* ]] || fail "the second waypoint is not KMRY"
# 77.0 statute miles from San Francisco to Monterey, on a magnetic course of about 145.
[[ $row4 =~ \ 14[3-6]\ +77\.0\ +77\.0$ ]] || fail "the leg is not 77.0 miles near 145: '$row4'"
[[ $(ts_row "$name" 25) == *"DEMO      trip  1 of 31"* ]] || fail "no status box"

ts_press "$name" Down || fail "Down did not move the selector"
ts_send "$name" Left
ts_wait "$name" "Wrong key pressed, try again." 25 || fail "Left is not a wrong key"

ts_send "$name" F
ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "F did not start the planner"
size=$(stat -c %s "$dir/SKYROUTE.NAV" 2>/dev/null || echo 0)
[[ $size == 200 ]] || fail "SKYROUTE.NAV holds $size bytes, expected a header and four waypoints"

echo "PASS: terminal_trip_screen"
