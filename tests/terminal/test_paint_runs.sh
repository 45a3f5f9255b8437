#!/usr/bin/env bash
# The master menu painted in a real terminal, read back with its colours: each row goes to the
# terminal in runs of one colour, so every glyph must stand in the colour of its own run, the
# key letters in the highlight colour between texts in the normal one, and a row of one colour
# (the title) in one colour over its whole text.
# Usage: test_paint_runs.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin paint-runs
command -v python3 >/dev/null 2>&1 || {
  echo "SKIP: python3 is not installed"
  exit 77
}

ts_demo_workdir "$share" S || fail "no working directory"
ts_start "$name" "$dir" "'$bin/VXMMENU3'" || fail "tmux did not start"
ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
ts_tmux "$name" capture-pane -e -N -p -t "$name" >"$dir/screen.ansi" || fail "no capture"

# Each cell as "row column glyph foreground background" from the capture's SGR sequences
# (blanks carry no foreground a terminal shows: theirs is "-").
python3 - "$dir/screen.ansi" >"$dir/cells.txt" <<'PARSE' || fail "the capture cannot be read"
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read().split("\n")
fg, bg = "default", "default"  # the capture carries the colours from line to line
for row, line in enumerate(text[:25], start=1):
    column = 0
    for part in re.split(r"(\x1b\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            codes = [int(c) if c else 0 for c in part[2:-1].split(";")]
            i = 0
            while i < len(codes):
                c = codes[i]
                if c == 0:
                    fg, bg = "default", "default"
                elif 30 <= c <= 37 or 90 <= c <= 97:
                    fg = str(c)
                elif c == 39:
                    fg = "default"
                elif 40 <= c <= 47 or 100 <= c <= 107:
                    bg = str(c)
                elif c == 49:
                    bg = "default"
                elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                    if c == 38:
                        fg = "c" + str(codes[i + 2])
                    else:
                        bg = "c" + str(codes[i + 2])
                    i += 2
                i += 1
            continue
        for glyph in part:
            column += 1
            shown = "_" if glyph == " " else glyph
            print(row, column, shown, "-" if glyph == " " else fg, bg)
PARSE

cell() {  # cell ROW COLUMN: "glyph foreground background"
  awk -v r="$1" -v c="$2" '$1 == r && $2 == c { print $3, $4, $5 }' "$dir/cells.txt"
}
row5=$(ts_row "$name" 5)
n=$(($(expr index "$row5" N)))
t=$(($(awk -v s="$row5" 'BEGIN { print index(s, "T =") }')))
((n > 1 && t > n)) || fail "row 5 lacks its N and T keys: '$row5'"
key_n=$(cell 5 "$n")
key_t=$(cell 5 "$t")
after_n=$(cell 5 $((n + 2)))  # the "=" after "N "
after_t=$(cell 5 $((t + 2)))
word=$(cell 5 $((n + 4)))  # the "N" of "Navigation"
[[ $key_n == "N "* && $key_t == "T "* ]] || fail "no key letters at $n, $t: '$key_n' '$key_t'"
[[ ${key_n#N } == "${key_t#T }" ]] || fail "N and T in different colours: '$key_n' '$key_t'"
[[ ${after_n#= } == "${after_t#= }" && ${after_n#= } == "${word#N }" ]] ||
  fail "the texts after the keys differ: '$after_n' '$after_t' '$word'"
[[ ${key_n#N } != "${after_n#= }" ]] || fail "the key N is in the text's colour: '$key_n'"
# The blank before a key and after it share the text's background, not the key's own run's.
before=$(cell 5 $((n - 1)))
between=$(cell 5 $((n + 1)))
[[ ${before##* } == "${word##* }" && ${between##* } == "${word##* }" ]] ||
  fail "the blanks around N are not in the text's background: '$before' '$between' '$word'"

# The title row: one background over its whole text (the terminal keeps the blanks after the
# text as cleared cells, which the capture leaves out).
title_colours=$(awk '$1 == 1 { print $5 }' "$dir/cells.txt" | sort -u | wc -l)
columns=$(awk '$1 == 1' "$dir/cells.txt" | wc -l)
[[ $(ts_row "$name" 1) == *"RELEASE 3.10" && $columns -ge 79 && $title_colours == 1 ]] ||
  fail "the title row has $columns cells in $title_colours backgrounds"

echo "PASS: terminal_paint_runs"
