#!/usr/bin/env bash
# Names of every byte value in a real terminal: the navaid screen shows navaids whose names and
# identifiers hold the bytes 0-255 (and one made of the sequences that would set the window
# title, clear the screen and blink) as their code page 437 glyphs, and nothing else changes:
# with the glyphs put back to letters, each page (colours included) and the cursor are those
# of the same navaids named by letters, and the window title stays as it was.
# Usage: test_all_bytes_navaids.sh BIN-DIR SHARE-DIR WRITE-ALL-BYTES-FILES
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR WRITE-ALL-BYTES-FILES}
share=${2:?usage: $0 BIN-DIR SHARE-DIR WRITE-ALL-BYTES-FILES}
writer=${3:?usage: $0 BIN-DIR SHARE-DIR WRITE-ALL-BYTES-FILES}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin all-bytes
work=$dir

# The glyphs of the 17 navaids in table order, name (12) and identifier (4) apart by a tab: the
# bytes 0-15, 16-31, the sequence navaid, then 32-47 up to 240-255 (255 is a no-break space).
nbsp=$(printf '\xc2\xa0')
glyphs=()
while IFS= read -r line; do
  glyphs+=("${line//@NBSP@/$nbsp}")
done <<'GLYPHS'
 ☺☻♥♦♣♠•◘○◙♂	♀♪♫☼
►◄↕‼¶§▬↨↑↓→←	∟↔▲▼
←]0;PWN•←[2J	←[5m
 !"#$%&'()*+	,-./
0123456789:;	<=>?
@ABCDEFGHIJK	LMNO
PQRSTUVWXYZ[	\]^_
`abcdefghijk	lmno
pqrstuvwxyz{	|}~⌂
Çüéâäàåçêëèï	îìÄÅ
ÉæÆôöòûùÿÖÜ¢	£¥₧ƒ
áíóúñÑªº¿⌐¬½	¼¡«»
░▒▓│┤╡╢╖╕╣║╗	╝╜╛┐
└┴┬├─┼╞╟╚╔╩╦	╠═╬╧
╨╤╥╙╘╒╓╫╪┘┌█	▄▌▐▀
αßΓπΣσµτΦΘΩδ	∞φε∩
≡±≥≤⌠⌡÷≈°∙·√	ⁿ²■@NBSP@
GLYPHS
((${#glyphs[@]} == 17)) || fail "the glyph table has ${#glyphs[@]} rows"

# The navaid screen text of a name and identifier: the two apart by a blank.
shown() { printf '%s %s' "${1%%$'\t'*}" "${1#*$'\t'}"; }
# The same for the navaid named by letters in its place (entry k: all "A" + k).
letters() {
  local alphabet=ABCDEFGHIJKLMNOPQ letter
  letter=${alphabet:$1:1}
  printf '%s %s' "$(printf "%12s" "" | tr ' ' "$letter")" "$(printf "%4s" "" | tr ' ' "$letter")"
}

# The pane with its colours once it has stopped changing.
settled() {
  local before after tries=0
  before=$(ts_tmux "$name" capture-pane -p -e -t "$name")
  while ((tries < 50)); do
    sleep 0.2
    after=$(ts_tmux "$name" capture-pane -p -e -t "$name")
    [[ $after == "$before" ]] && break
    before=$after
    tries=$((tries + 1))
  done
  printf '%s' "$after"
}
title() { ts_tmux "$name" display-message -p -t "$name" '#{pane_title}'; }
cursor() { ts_tmux "$name" display-message -p -t "$name" '#{cursor_x},#{cursor_y}'; }

# run DIR KIND: the master menu, N to the navaid screen, PgDn to the last page, X back to the
# master menu and Q; leaves KIND.page1, KIND.page2, KIND.cursor1, KIND.cursor2 and KIND.titles.
run() {
  local where=$1 kind=$2 page1
  ts_start "$name" "$where" "'$bin/VXMMENU3'; echo EXITED:\$?" || fail "tmux did not start"
  ts_wait "$name" "Press appropriate key for required function." 24 || fail "no master menu"
  title >"$work/$kind.titles"
  ts_send "$name" n
  ts_wait "$name" "NAVIGATION AID SCREEN - RELEASE 3.10" 1 || fail "N did not show the navaid screen"
  ts_wait "$name" "Press appropriate key for required function:" 24 || fail "no navaid menu"
  page1=$(settled)
  printf '%s\n' "$page1" >"$work/$kind.page1"
  cursor >"$work/$kind.cursor1"
  ts_send "$name" NPage
  local deadline=$((SECONDS + TS_TIMEOUT))
  while [[ $(ts_tmux "$name" capture-pane -p -e -t "$name") == "$page1" ]]; do
    ((SECONDS < deadline)) || fail "PgDn did not page"
    sleep 0.1
  done
  settled >"$work/$kind.page2"
  printf '\n' >>"$work/$kind.page2"
  cursor >"$work/$kind.cursor2"
  title >>"$work/$kind.titles"
  ts_send "$name" x
  ts_wait "$name" "Press appropriate key for required function." 24 || fail "X did not return"
  title >>"$work/$kind.titles"
  ts_send "$name" q
  ts_wait "$name" "EXITED:0" || fail "Q did not end the master menu"
  ts_kill "$name"
}

for kind in plain bytes; do
  workdir="$work/$kind"
  mkdir "$workdir"
  cp "$share/VXSETUP3.CTL" "$share/VXMMENU3.HLP" "$share/VXNAVIG3.HLP" "$workdir"/ ||
    fail "no working directory"
  chmod u+w "$workdir"/*
  # Letter "S" (as after the start program), no data path, GLYPHS as both active files.
  printf 'S1' | dd of="$workdir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc status=none
  printf 'GLYPHS  GLYPHS  ' | dd of="$workdir/VXSETUP3.CTL" bs=1 seek=48 conv=notrunc status=none
  if [[ $kind == plain ]]; then
    "$writer" "$workdir" GLYPHS --plain || fail "no plain navaid file"
  else
    "$writer" "$workdir" GLYPHS || fail "no navaid file of every byte"
  fi
  run "$workdir" "$kind"
done

titles=$(sort -u "$work/bytes.titles" | wc -l)
((titles == 1)) || fail "the window title changed: $(tr '\n' '|' <"$work/bytes.titles")"
for page in page1 page2; do
  bytes=$(<"$work/bytes.$page")
  plain=$(<"$work/plain.$page")
  # Each glyph run that shows must stand where its lettered twin stands on the plain page.
  found=0
  for k in "${!glyphs[@]}"; do
    text=$(shown "${glyphs[$k]}")
    [[ $bytes == *"$text"* ]] || continue
    found=$((found + 1))
    bytes=${bytes//"$text"/"$(letters "$k")"}
  done
  if [[ $page == page1 ]]; then
    ((found == 15)) || fail "$page shows $found of the 15 navaids of the first page"
  else
    ((found >= 3)) || fail "$page shows $found navaids"
  fi
  if [[ $bytes != "$plain" ]]; then
    echo "the pane ($page, glyphs put back to letters) against the plain one:" >&2
    diff <(printf '%s\n' "$plain" | cat -v) <(printf '%s\n' "$bytes" | cat -v) >&2
    fail "$page differs outside the names"
  fi
  [[ $(<"$work/bytes.cursor${page#page}") == $(<"$work/plain.cursor${page#page}") ]] ||
    fail "the cursor of $page is not where it belongs"
done

echo "PASS: terminal_all_bytes_navaids"
