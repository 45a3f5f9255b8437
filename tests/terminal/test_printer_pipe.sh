#!/usr/bin/env bash
# The printer as a spooler's named pipe, with the real maintenance program in a real terminal:
# a pipe nobody reads is "Printer not ready." with the retry prompt (and the keys stay alive);
# the README's reader loop takes any number of listings; a pipe that takes nothing is a printer
# fault after 10 seconds; a reader that goes away is a printer fault, not the end of the program
# (SIGPIPE); and SIGTERM still ends a program that waits for the printer, terminal restored.
# Usage: test_printer_pipe.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin printer-pipe

helpers=()
cleanup() {
  local helper
  for helper in "${helpers[@]}"; do kill "$helper" 2>/dev/null; done
  # A reader left waiting in its open of the pipe goes once a writer comes and goes.
  [[ -p $spool ]] && timeout 1 sh -c ": >'$spool'" 2>/dev/null
  ts_kill "$name"
  rm -rf "$dir"
}
trap cleanup EXIT

spool="$dir/LPT1.PRN"
ts_demo_workdir "$share" N || fail "no working directory"
mkfifo "$spool" || fail "mkfifo"
menu_prompt="Press appropriate key for required function:"
ready_question="Is the printer ready"

ts_start "$name" "$dir" "sh -c 'echo \$\$ >pid; exec \"$bin/VXNAVIG3\"'; echo EXITED:\$?" ||
  fail "tmux did not start"
ts_wait "$name" "NAVIGATION AID SCREEN - RELEASE 3.10" 1 || fail "no navaid screen"
ts_wait "$name" "$menu_prompt" 24 || fail "no navaid menu"
pid=$(cat "$dir/pid")

# Prints the listing: O, Y at the question.
print_listing() {
  ts_send "$name" o
  ts_wait "$name" "$ready_question" 20 || fail "O did not ask for the printer"
  ts_send "$name" y
}

# 1. Nobody reads the pipe: not ready, Enter tries again, Esc cancels; nothing hangs.
print_listing
ts_wait "$name" "Printer not ready." 25 5 || fail "a pipe without its reader is not 'Printer not ready.'"
ts_wait "$name" "Press Enter to try again, or Esc to cancel." 24 || fail "no retry prompt"
ts_send "$name" Enter
ts_wait "$name" "Printer not ready." 25 5 || fail "Enter did not try again"
ts_send "$name" Escape
ts_wait "$name" "$menu_prompt" 24 || fail "Esc did not cancel the printout"

# 3. The README's spooler loop takes one listing after another; its lpr here is a stand-in that
# keeps every job it is given.
readme_loop=$(sed -n '/^mkfifo LPT1.PRN$/{n;p;q}' "$here/../../README.md")
[[ $readme_loop == *LPT1.PRN*"&" ]] || fail "the README shows no spooler command after mkfifo"
mkdir -p "$dir/stand-in" || fail "mkdir"
printf '#!/bin/sh\ncat >>"%s"\n' "$dir/printed.txt" >"$dir/stand-in/lpr"
chmod +x "$dir/stand-in/lpr"
(cd "$dir" && PATH="$dir/stand-in:$PATH" && eval "${readme_loop%&}") >/dev/null 2>&1 &
loop=$!
helpers+=("$loop")
for listing in 1 2; do
  print_listing
  deadline=$((SECONDS + 10))
  until [[ $(grep -c "TOTAL NUMBER OF RECORDS" "$dir/printed.txt" 2>/dev/null) == "$listing" ]]; do
    ((SECONDS < deadline)) || fail "the reader loop did not receive listing $listing"
    # The loop may be between two readers for a moment: then the printer is not ready once.
    [[ $(ts_row "$name" 25) == "Printer not ready." ]] && ts_send "$name" Enter
    sleep 0.2
  done
  ts_wait "$name" "$menu_prompt" 24 || fail "no navaid menu after listing $listing"
done
kill "$loop"
timeout 2 sh -c ": >'$spool'" 2>/dev/null  # lets the last reader go
# Each listing whole: two pages of DEMO.NAV's 71 navaids and the total.
[[ $(grep -c "LISTING OF NAVIGATION AID FILE (DEMO.NAV) .* PAGE  2" "$dir/printed.txt") == 2 &&
  $(grep -c "TOTAL NUMBER OF RECORDS - 71 " "$dir/printed.txt") == 2 ]] ||
  fail "the two listings are not whole"

# A reader that holds the pipe open but reads nothing, and the pipe full.
hold_full_pipe() {
  sleep 600 3<>"$spool" >/dev/null 2>&1 &
  holder=$!
  helpers+=("$holder")
  timeout 1 cat /dev/zero >"$spool" 2>/dev/null
}

# 1. A write without progress for 10 seconds is a printer fault.
hold_full_pipe
print_listing
started=$SECONDS
ts_wait "$name" "Printer fault" 25 20 || fail "a stalled printer is not a printer fault"
((SECONDS - started >= 9)) || fail "the printer fault came before the 10 seconds"
ts_wait "$name" "$menu_prompt" 24 || fail "no navaid menu after the printer fault"

# 2. The reader goes away while the program waits for it: a printer fault, the program lives.
print_listing
sleep 1
kill "$holder"
started=$SECONDS
ts_wait "$name" "Printer fault" 25 8 || fail "a broken pipe is not a printer fault"
((SECONDS - started < 8)) || fail "the broken pipe was not noticed"
ts_wait "$name" "$menu_prompt" 24 || fail "no navaid menu after the broken pipe"
ts_send "$name" Down
ts_wait "$name" "$menu_prompt" 24 || fail "the program does not take keys any more"
kill -0 "$pid" 2>/dev/null || fail "the program ended"

# SIGTERM while the program waits for a stalled printer ends it at once, terminal restored.
hold_full_pipe
print_listing
sleep 1
kill -TERM "$pid"
ts_wait "$name" "EXITED:143" "" 5 || fail "SIGTERM did not end the wait for the printer"
[[ $(ts_tmux "$name" display-message -p -t "$name" '#{alternate_on}') == 0 ]] ||
  fail "the terminal was left in the alternate screen"

echo "PASS: terminal_printer_pipe"
