#!/usr/bin/env bash
# The terminal output of the real programs in a real terminal, traced with strace: a screen
# painted whole (the trip screen at the start, the aircraft screen after the hand-over of F)
# goes out in a few writes of many rows each, not in a write for every cursor move, and the
# question that T puts on the aircraft screen in one. Each start enters the terminal's own
# screen once and leaves the terminal's palette alone (xterm's sequences, which name both).
# Usage: test_screen_writes.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_need_strace
ts_begin "screen-writes"
# ncurses' output buffer holds (rows + 2) x (columns + 6) bytes: a screen of 80 x 25 with its
# colours fills it two or three times.
most_writes=4

ts_demo_workdir "$share" T || fail "cannot make the working directory"
trace=$(mktemp)
trap 'ts_kill "$name"; rm -rf "$dir"; [[ -n ${VX_KEEP:-} ]] && echo "kept $trace" || rm -f "$trace"' EXIT
ts_start "$name" "$dir" "TERM=xterm-256color ASAN_OPTIONS=detect_leaks=0 strace -f -qq -s 65536 \
  -o '$trace' -e trace=execve,read,write,openat,dup,dup2 '$bin/VXNAVIG3'; echo EXITED:\$?" ||
  fail "tmux did not start"

ts_wait "$name" "TRIP DISPLAY SCREEN" 1 || fail "no trip screen"
ts_send "$name" F
ts_wait "$name" "CRUISE PERFORMANCE" 1 || fail "F showed no aircraft screen"
ts_send "$name" t
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T asked nothing"
ts_send "$name" Escape
ts_wait "$name" "T=Trip screen" 24 || fail "Esc did not end the question"
ts_kill "$name"

# The writes that reach the terminal between one key (or exec) and the next, one line per
# paint: "what count bytes"; and what they wrote, as strace shows it, in terminal.txt. (Standard
# output pointed elsewhere with dup2 does not reach the terminal.)
python3 - "$trace" "$dir/terminal.txt" >"$dir/paints.txt" <<'PAINTS' || fail "the trace cannot be read"
import re
import sys

paints, what, writes, size = [], None, 0, 0
shown, nowhere, terminal = [], set(), True
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    opened = re.search(r'openat\(AT_FDCWD, "([^"]*)", [^)]*\)\s+=\s+(\d+)', line)
    if opened:
        (nowhere.add if opened.group(1) == "/dev/null" else nowhere.discard)(opened.group(2))
    copied = re.search(r" dup\(\d+\)\s+=\s+(\d+)", line)
    if copied:
        nowhere.discard(copied.group(1))
    moved = re.search(r"dup2\((\d+), 1\)\s+=\s+1", line)
    if moved:
        terminal = moved.group(1) not in nowhere
    execve = re.search(r'execve\("[^"]*/(VX[A-Z0-9]+)"', line)
    key = re.search(r'read\(0, "((?:\\.|[^"\\])+)", \d+\)\s+=\s+\d+', line)
    if execve or key:
        if what is not None:
            paints.append((what, writes, size))
        what = "start:" + execve.group(1) if execve else "key:" + key.group(1)
        writes, size = 0, 0
        continue
    written = re.search(r"write\(1, (.*)\)\s+=\s+(\d+)$", line.strip())
    if written and terminal:
        shown.append(written.group(1))
        if what is not None:
            writes += 1
            size += int(written.group(2))
if what is not None:
    paints.append((what, writes, size))
for what, writes, size in paints:
    print(what, writes, size)
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(shown) + "\n")
PAINTS

paint_of() { awk -v what="$1" '$1 == what { print $2, $3; exit }' "$dir/paints.txt"; }
check_paint() {
  local what=$1 most=$2 writes bytes
  read -r writes bytes <<<"$(paint_of "$what")"
  local paints
  paints=$(tr '\n' ';' <"$dir/paints.txt")
  [[ -n ${writes:-} ]] || fail "no paint after $what in the trace: $paints"
  ((bytes > 0)) || fail "$what put out nothing: $paints"
  ((writes <= most)) || fail "$what put out $bytes bytes in $writes writes (at most $most): $paints"
}
check_paint start:VXNAVIG3 $((most_writes + 4))
check_paint start:VXLANNR3 $((most_writes + 4))
check_paint key:t 1
# A whole screen is some two thousand bytes: the counts above are not those of empty paints.
read -r _ bytes <<<"$(paint_of start:VXLANNR3)"
((bytes > 1000)) || fail "the aircraft screen went out in $bytes bytes"
# xterm's palette reset (OSC 104) and its own screen (CSI ? 1049 h), as strace writes them.
grep -qF '\33]104' "$dir/terminal.txt" && fail "a program reset the terminal's palette"
starts=$(grep -c ' execve(.* = 0$' "$trace")
entries=$(grep -o '\\33\[?1049h' "$dir/terminal.txt" | wc -l)
((entries == starts)) || fail "$starts starts entered the terminal's own screen $entries times"
echo "PASS: whole screens in a few writes, the question in one: $(tr '\n' ';' <"$dir/paints.txt")"
