#!/usr/bin/env bash
# The terminal output of the real programs in a real terminal, traced with strace: a screen
# painted whole (the trip screen at the start, the aircraft screen after the hand-over of F)
# goes out in a few writes of many rows each, not in a write for every cursor move, and the
# question that T puts on the aircraft screen in one. What the terminal shows is the screens.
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
ts_start "$name" "$dir" "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o '$trace' \
  -e trace=execve,read,write '$bin/VXNAVIG3'; echo EXITED:\$?" || fail "tmux did not start"

ts_wait "$name" "TRIP DISPLAY SCREEN" 1 || fail "no trip screen"
ts_send "$name" F
ts_wait "$name" "CRUISE PERFORMANCE" 1 || fail "F showed no aircraft screen"
ts_send "$name" t
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T asked nothing"
ts_send "$name" Escape
ts_wait "$name" "T=Trip screen" 24 || fail "Esc did not end the question"
ts_kill "$name"

# The writes to the terminal between one key (or exec) and the next, one line per paint:
# "what count bytes".
python3 - "$trace" >"$dir/paints.txt" <<'PAINTS' || fail "the trace cannot be read"
import re
import sys

paints, what, writes, size = [], None, 0, 0
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    execve = re.search(r'execve\("[^"]*/(VX[A-Z0-9]+)"', line)
    key = re.search(r'read\(0, "((?:\\.|[^"\\])+)", \d+\)\s+=\s+\d+', line)
    if execve or key:
        if what is not None:
            paints.append((what, writes, size))
        what = "start:" + execve.group(1) if execve else "key:" + key.group(1)
        writes, size = 0, 0
        continue
    written = re.search(r"write\(1, .*\)\s+=\s+(\d+)$", line.strip())
    if written and what is not None:
        writes += 1
        size += int(written.group(1))
if what is not None:
    paints.append((what, writes, size))
for what, writes, size in paints:
    print(what, writes, size)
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
# The whole screens are thousands of bytes: the counts above are not those of empty paints.
read -r _ bytes <<<"$(paint_of start:VXLANNR3)"
((bytes > 2000)) || fail "the aircraft screen went out in $bytes bytes"
echo "PASS: whole screens in a few writes, the question in one: $(tr '\n' ';' <"$dir/paints.txt")"
