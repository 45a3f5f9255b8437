#!/usr/bin/env bash
# vxdata import of a whole-country airports.csv in a real terminal, once from the file and once
# from a pipe on standard input, as its rows stream past: both write the same navaid file and
# the same report, whose count of entries not imported is the number of lines it lists.
# Usage: test_vxdata_import_stream.sh PATH-TO-VXDATA PATH-TO-MAKE-AIRPORTS-CSV
set -u

vxdata=${1:?usage: $0 PATH-TO-VXDATA PATH-TO-MAKE-AIRPORTS-CSV}
make_csv=${2:?usage: $0 PATH-TO-VXDATA PATH-TO-MAKE-AIRPORTS-CSV}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-import-stream

cat >"$dir/run.sh" <<SCRIPT
'$make_csv' 30000 >airports.csv
'$vxdata' import --nav FILE.NAV --airports airports.csv --date 2025-06-01 >file.txt
echo FILE:\$?
'$make_csv' 30000 | '$vxdata' import --nav PIPE.NAV --airports - --date 2025-06-01 >pipe.txt
echo PIPE:\$?
sed -n '2,3p' file.txt
grep '^Not imported (' file.txt
awk '/^Not imported \(/ { on = 1; next } /^[^ ]/ { on = 0 } on { n++ } END { print "LISTED:" n }' file.txt
cmp -s FILE.NAV PIPE.NAV && echo SAME-NAV-FILES
sed -e 's/airports\.csv line/standard input line/g' -e 's/FILE\.NAV/PIPE.NAV/g' file.txt |
  cmp -s - pipe.txt && echo SAME-REPORTS
echo DONE
SCRIPT

ts_start "$name" "$dir" "bash ./run.sh" || fail "tmux did not start"
ts_wait "$name" "DONE" "" 60 || fail "the imports did not end"
screen=$(ts_tmux "$name" capture-pane -p -J -t "$name")
[[ $screen == *"FILE:0"* ]] || fail "the import of the file failed"
[[ $screen == *"PIPE:0"* ]] || fail "the import from standard input failed"
[[ $screen =~ Selected:\ ([0-9]+)\ airports ]] || fail "no count of selected airports"
selected=${BASH_REMATCH[1]}
((selected > 15000)) || fail "only $selected airports selected"
[[ $screen == *"Imported 1279 entries into FILE.NAV: 1279 of at most 1279 entries."* ]] ||
  fail "the file is not filled to its maximum"
[[ $screen =~ Not\ imported\ \(([0-9]+)\): ]] || fail "no count of entries not imported"
rejected=${BASH_REMATCH[1]}
[[ $screen == *"LISTED:$rejected"* ]] || fail "the report counts $rejected but lists another number"
((rejected > 10000)) || fail "only $rejected entries not imported"
[[ $screen == *"SAME-NAV-FILES"* ]] || fail "the file and the pipe wrote different navaid files"
[[ $screen == *"SAME-REPORTS"* ]] || fail "the file and the pipe gave different reports"

echo "PASS: terminal_vxdata_import_stream"
