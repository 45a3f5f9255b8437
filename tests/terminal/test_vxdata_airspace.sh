#!/usr/bin/env bash
# vxdata airspace and vxdata plan --openair in a real terminal, on the first demo trip (San
# Francisco, Monterey, San Luis Obispo, Santa Barbara) and an OpenAir file the test writes: a
# Class C circle about San Francisco, which the trip starts in, and an area of flight levels
# across the first leg. The lines are the ones scripts read; the kneeboard holds the table;
# an arc without a centre is refused with exit status 1 and no PDF.
# Usage: test_vxdata_airspace.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-airspace

ts_demo_workdir "$share" @ || fail "no working directory"
# San Francisco as the demo navaid file holds it, to the arc second.
cat >"$dir/bay.txt" <<'AIR'
* The test's airspaces
AC C
AN SFO CLASS C
AL SFC
AH 4000ft MSL
V X=37:37:08 N 122:22:30 W
DC 10

AC R
AN HIGH AREA
AL FL85
AH UNL
DP 37:10:00 N 123:00:00 W
DP 37:10:00 N 121:00:00 W
DP 37:00:00 N 121:00:00 W
DP 37:00:00 N 123:00:00 W
AIR
printf 'AC D\nAN NO CENTRE\nAL SFC\nAH 2500\nDA 5,0,90\n' >"$dir/bad.txt"

trip="--nav DEMO.NAV --trips DEMO.TRP --trip 1"
ts_start "$name" "$dir" "'$bin/vxdata' airspace $trip --openair bay.txt --altitude 7500; \
echo AIRSPACE:\$?; '$bin/vxdata' plan $trip --altitude 9500 --openair bay.txt --pdf plan.pdf \
>/dev/null; echo PLAN:\$?; '$bin/vxdata' plan $trip --openair bad.txt --pdf bad.pdf; \
echo REFUSED:\$?" || fail "tmux did not start"
ts_wait "$name" "REFUSED:" "" 30 || fail "vxdata did not run"

pane=$(ts_tmux "$name" capture-pane -p -J -t "$name" | sed 's/[[:space:]]*$//')
grep -qx 'leg 1: C "SFO CLASS C" 0.0-10.0 NM, SFC to 4000 ft MSL, at 7500 ft inside' <<<"$pane" ||
  fail "no line for the Class C the trip starts in"
grep -qEx 'leg 1: R "HIGH AREA" [0-9]+\.[0-9]-[0-9]+\.[0-9] NM, FL85 to UNL, at 7500 ft below' \
  <<<"$pane" || fail "no line for the area above the cruise"
grep -qx "Trip 1 of DEMO.TRP: 3 legs against 2 airspaces, 2 crossings." <<<"$pane" ||
  fail "no summary"
grep -q "^AIRSPACE:0$" <<<"$pane" || fail "vxdata airspace did not end with status 0"

grep -q "^PLAN:0$" <<<"$pane" || fail "vxdata plan --openair did not end with status 0"
[[ $(head -c 5 "$dir/plan.pdf") == "%PDF-" ]] || fail "plan.pdf is not a PDF"
if command -v pdftotext >/dev/null; then
  table=$(pdftotext -layout "$dir/plan.pdf" -)
  grep -qE '^ *1 +C +SFO CLASS C +0\.0-' <<<"$table" || fail "no Class C row in the table"
  grep -qE '^ *1 +R +HIGH AREA .* FL85-UNL +inside' <<<"$table" ||
    fail "the area is not inside at 9500 ft"
fi

grep -q "^REFUSED:1$" <<<"$pane" || fail "an arc without a centre did not end with status 1"
grep -qF "bad.txt line 5: an arc or circle without a centre" <<<"$pane" ||
  fail "no answer for the arc without a centre"
[[ ! -e $dir/bad.pdf ]] || fail "a refused plan wrote bad.pdf"

echo "PASS: terminal_vxdata_airspace"
