#!/usr/bin/env bash
# Drives a program in a real terminal: a detached tmux session of 80 x 25 on a private tmux
# server (its own socket, -L), so tests never touch the user's tmux.
#
# Source it and call the functions, or run it with the function name as a subcommand:
#   tmux_session.sh start NAME DIR COMMAND   run COMMAND (a shell command line) in DIR
#   tmux_session.sh send NAME KEY...         tmux key names (Escape, Enter, Up, F1, x, ...)
#   tmux_session.sh type NAME TEXT           literal text
#   tmux_session.sh wait NAME TEXT [ROW] [SECONDS]
#                                            until TEXT shows (on ROW, 1-25, when given)
#   tmux_session.sh capture NAME             the pane's 25 rows
#   tmux_session.sh row NAME ROW             one row, without trailing blanks
#   tmux_session.sh kill NAME                ends the session and its server
# NAME names both the socket and the session; make it unique (e.g. with $$).

TS_ROWS=25
TS_COLUMNS=80
TS_TIMEOUT=${TS_TIMEOUT:-10}

ts_tmux() {
  local name=$1
  shift
  tmux -u -L "vxtest-$name" -f /dev/null "$@"
}

# ts_start NAME DIR COMMAND: the command runs under sh in DIR with TERM=xterm-256color; when
# it ends the pane stays (a trailing sleep), so its last screen can still be read.
ts_start() {
  local name=$1 dir=$2 command=$3
  local config status
  unset TMUX
  # The options must be in force before the program starts: no status line (all 25 rows are
  # the pane's) and no wait after an Escape.
  config=$(mktemp) || return 1
  cat >"$config" <<'CONFIG'
set -g status off
set -g default-terminal xterm-256color
set -s escape-time 0
set -g remain-on-exit off
CONFIG
  tmux -u -L "vxtest-$name" -f "$config" new-session -d -s "$name" \
    -x "$TS_COLUMNS" -y "$TS_ROWS" -c "$dir" \
    "export TERM=xterm-256color; $command; exec sleep 3600"
  status=$?
  rm -f "$config"
  return $status
}

ts_send() {
  local name=$1
  shift
  ts_tmux "$name" send-keys -t "$name" "$@"
}

ts_type() {
  local name=$1 text=$2
  ts_tmux "$name" send-keys -t "$name" -l -- "$text"
}

ts_capture() {
  local name=$1
  ts_tmux "$name" capture-pane -p -t "$name"
}

ts_row() {
  local name=$1 row=$2
  ts_capture "$name" | sed -n "${row}p" | sed 's/[[:space:]]*$//'
}

# ts_wait NAME TEXT [ROW] [SECONDS]: 0 once TEXT shows; 1 (and the pane on stderr) at the
# timeout.
ts_wait() {
  local name=$1 text=$2 row=${3:-} seconds=${4:-$TS_TIMEOUT}
  local deadline=$((SECONDS + seconds))
  local screen
  while :; do
    if [[ -n $row ]]; then
      screen=$(ts_row "$name" "$row")
    else
      screen=$(ts_capture "$name")
    fi
    [[ $screen == *"$text"* ]] && return 0
    if ((SECONDS >= deadline)); then
      echo "timeout after ${seconds}s waiting for '$text'${row:+ on row $row}; the pane:" >&2
      ts_dump "$name" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The pane with row numbers, for failure reports.
ts_dump() {
  local name=$1
  ts_capture "$name" | awk '{ printf "%2d|%s\n", NR, $0 }'
}

# Ends the server and removes its socket file (tmux leaves it behind).
ts_kill() {
  local name=$1 socket
  socket=$(ts_tmux "$name" display-message -p '#{socket_path}' 2>/dev/null)
  ts_tmux "$name" kill-server >/dev/null 2>&1
  [[ -n $socket && -S $socket ]] && rm -f "$socket"
  return 0
}

# ts_press NAME KEY: sends a key that the screen answers without a new text (a selector moves)
# and waits until the pane, colours included, has changed. The programs paint only when they
# wait for the next key and drop keys typed ahead of a prompt, so the next key must wait too.
ts_press() {
  local name=$1 key=$2 before deadline=$((SECONDS + TS_TIMEOUT))
  before=$(ts_tmux "$name" capture-pane -p -e -t "$name")
  ts_send "$name" "$key"
  while [[ $(ts_tmux "$name" capture-pane -p -e -t "$name") == "$before" ]]; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.05
  done
}

# ts_intro_to_menu NAME: Enter at every page wait of the intro and at its final prompt, until
# the master menu shows; 1 (and the pane on stderr) when it does not.
ts_intro_to_menu() {
  local name=$1 menu="GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN"
  for _ in 1 2 3 4 5 6; do
    ts_send "$name" Enter
    ts_wait "$name" "$menu" 1 2 2>/dev/null && return 0
  done
  ts_wait "$name" "$menu" 1
}

# ts_intro_to_planner NAME: from VX3's first intro page through the master menu's T to the trip
# screen of the first trip and F to the planner's aircraft screen; 1 (and the pane on stderr)
# when a screen does not show.
ts_intro_to_planner() {
  local name=$1 first_line
  first_line=$(head -n 1 "$dir/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
  ts_wait "$name" "$first_line" 1 || return 1
  ts_intro_to_menu "$name" || return 1
  ts_wait "$name" "Press appropriate key for required function." 24 || return 1
  ts_send "$name" T
  ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || return 1
  ts_send "$name" F
  ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10
}

# ts_flight_plan_rows NAME: the flight plan display's rows from row 1 to its cruising airspeed
# line, one a line.
ts_flight_plan_rows() {
  local name=$1 row line
  for row in $(seq 1 21); do
    line=$(ts_row "$name" "$row")
    printf '%s\n' "$line"
    [[ $line == *"CRUISING TRUE AIRSPEED"* ]] && break
  done
}

# ts_choose_files NAME NAVAID TRIP: answers the master menu's questions for the active files
# of a fresh start and waits for its prompt; 1 (and the pane on stderr) when one does not show.
ts_choose_files() {
  local name=$1 navaid=$2 trip=$3
  ts_wait "$name" "Enter the name of the NAVAID file to be used:" 21 || return 1
  ts_type "$name" "$navaid"
  ts_send "$name" Enter
  ts_wait "$name" "Enter the name of the  TRIP  file to be used:" 21 || return 1
  ts_type "$name" "$trip"
  ts_send "$name" Enter
  ts_wait "$name" "Press appropriate key for required function." 24
}

# ts_need_strace: skips the test (exit 77) where strace is missing or may not trace here.
ts_need_strace() {
  if ! command -v strace >/dev/null 2>&1 || ! strace -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace is missing or may not trace here"
    exit 77
  fi
}

# ts_begin NAME: the frame of a test script. Skips (exit 77) where tmux is missing; sets
# $name (unique per run) and $dir (a fresh working directory); ends the session and removes the
# directory on exit. `fail TEXT` ends the test with the text and the pane.
ts_begin() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
  fi
  name="$1-$$"
  dir=$(mktemp -d)
  trap 'ts_kill "$name"; rm -rf "$dir"' EXIT
}

fail() {
  echo "FAIL: $*" >&2
  ts_dump "$name" >&2
  exit 1
}

# ts_demo_workdir SHARE-DIR LETTER: $dir as `make workdir` makes it, with DEMO as both active
# files and the hand-over letter given.
ts_demo_workdir() {
  local share=$1 letter=$2
  cp "$share"/* "$dir"/ && chmod u+w "$dir"/* || return 1
  printf '%s' "$letter" | dd of="$dir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc status=none
  printf 'DEMO    DEMO    ' | dd of="$dir/VXSETUP3.CTL" bs=1 seek=48 conv=notrunc status=none
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  command=${1:-}
  shift || true
  case $command in
    start | send | type | wait | capture | row | dump | kill) "ts_$command" "$@" ;;
    *)
      echo "usage: $0 start|send|type|wait|capture|row|dump|kill NAME ..." >&2
      exit 2
      ;;
  esac
fi
