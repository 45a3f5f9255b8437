#!/usr/bin/env bash
# The README's first flight plan with the demo data, step by step in a real terminal, on a
# working directory as `make workdir` fills it: the intro, the active files DEMO and DEMO, trip
# 1 with the magnetic courses of its legs, `MONT` finding Monterey, the planner's altitudes
# above both fields, the flight log, the printout, back to the trip screen, X and Q.
# Usage: test_readme_walkthrough.sh BIN-DIR SHARE-DIR AIRPORTS.CSV
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR AIRPORTS.CSV}
share=${2:?usage: $0 BIN-DIR SHARE-DIR AIRPORTS.CSV}
airports=${3:?usage: $0 BIN-DIR SHARE-DIR AIRPORTS.CSV}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin readme-walkthrough

cp "$share"/* "$dir"/ && chmod u+w "$dir"/* || fail "no working directory"

# The magnetic course of each leg of trip 1 from the published positions (to whole arc seconds)
# and the variations DEMO.NAV carries: the rhumb line's true course plus the mean of the two
# variations, west positive.
expected_courses=$(python3 - "$airports" "$dir/DEMO.NAV" <<'PY'
import csv, math, struct, sys
def mbf(b):
    if b[3] == 0:
        return 0.0
    mantissa = ((b[2] & 0x7F) | 0x80) << 16 | b[1] << 8 | b[0]
    return (-1 if b[2] & 0x80 else 1) * mantissa / 2**24 * 2.0 ** (b[3] - 128)
data = open(sys.argv[2], "rb").read()
variation = {}
for at in range(32, len(data), 32):
    record = data[at:at + 32]
    variation[record[12:16].decode("latin-1").strip()] = struct.unpack("<h", record[24:26])[0] / 60
rows = {r["ident"]: r for r in csv.DictReader(open(sys.argv[1]))}
def position(ident):
    r = rows[ident]
    return (round(float(r["latitude_deg"]) * 3600) / 3600,
            -round(float(r["longitude_deg"]) * 3600) / 3600)
route = ["KSFO", "KMRY", "KSBP", "KSBA"]
for a, b in zip(route, route[1:]):
    (lat1, lon1), (lat2, lon2) = position(a), position(b)
    east = math.radians(lon1 - lon2)
    psi = math.log(math.tan(math.pi / 4 + math.radians(lat2) / 2) /
                   math.tan(math.pi / 4 + math.radians(lat1) / 2))
    true = math.degrees(math.atan2(east, psi)) % 360
    print("%03d" % (math.floor(true + (variation[a] + variation[b]) / 2 + 0.5) % 360))
PY
) || fail "no expected courses"

# 1 The intro, page by page.
ts_start "$name" "$dir" "'$bin/VX3'; echo EXITED:\$?" || fail "tmux did not start"
ts_intro_to_menu "$name" || fail "the master menu did not start"
# 2 The active files on the first run.
ts_choose_files "$name" DEMO DEMO || fail "the master menu did not ask for the active files"
# 3 T: trip 1, San Francisco, Monterey, San Luis Obispo, Santa Barbara, with their courses.
ts_send "$name" T
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
row=3
for waypoint in " SAN FRANCISC KSFO" " MONTEREY PEN KMRY" " SAN LUIS OBI KSBP" " SANTA BARBAR KSBA"; do
  [[ $(ts_row "$name" $row) == "$waypoint"* ]] || fail "row $row is not$waypoint"
  row=$((row + 1))
done
# The course follows the longitude's W.
shown_courses=$(for row in 4 5 6; do
  ts_row "$name" $row | awk '{ for (i = 1; i < NF; i++) if ($i == "W") { print $(i + 1); exit } }'
done)
[[ $shown_courses == "$expected_courses" ]] ||
  fail "the courses shown ($(echo $shown_courses)) are not the model's ($(echo $expected_courses))"
# MONT finds Monterey: the name is not exact, so the next entry is offered; Esc leaves the trip.
ts_send "$name" A
ts_wait "$name" "Enter the name of" 21 || fail "A did not ask for a name"
ts_type "$name" MONT
ts_send "$name" Enter
ts_wait "$name" 'The next navigation aid in the file is "MONTEREY PENKMRY"' 21 ||
  fail "MONT did not find Monterey"
ts_send "$name" Escape
ts_wait "$name" "A=Add waypoint on selected line" 23 || fail "Esc did not cancel"
# 4 F plans the trip; A and Y list the altitudes above both fields; F shows the log, O prints it.
ts_send "$name" F
ts_wait "$name" "T=Trip screen  C=Change selected item" 24 10 || fail "F did not start the planner"
ts_send "$name" A
ts_wait "$name" "Do you wish to fly VFR" 23 || fail "A did not ask for VFR"
ts_send "$name" Y
ts_wait "$name" "F=Flight plan" 24 || fail "no altitude screen"
[[ $(ts_row "$name" 4) == "   1500 "* ]] || fail "the lowest altitude is not 1500"
ts_send "$name" Down
ts_send "$name" F
ts_wait "$name" "TRIP TOTALS" || fail "no flight log"
[[ $(ts_capture "$name") != *"*"* ]] || fail "a figure of the flight log shows asterisks"
ts_send "$name" O
ts_wait "$name" "Is the printer ready" 22 || fail "O did not ask for the printer"
ts_send "$name" Y
ts_wait "$name" "W=Winds aloft entry" 22 || fail "the menu did not come back after printing"
grep -q '^|MONTEREY PEN  |' "$dir/LPT1.PRN" || fail "LPT1.PRN holds no flight plan form"
! grep -q "FLIGHT PLAN INCOMPLETE" "$dir/LPT1.PRN" || fail "the form says the plan is incomplete"
ts_send "$name" T
ts_wait "$name" "Do you want to go back to the trip display screen" 23 || fail "T asked nothing"
ts_send "$name" Y
ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 10 || fail "Y did not reach the trip screen"
ts_send "$name" X
ts_wait "$name" "Press appropriate key for required function." 24 10 || fail "X did not reach the menu"
ts_send "$name" Q
ts_wait "$name" "EXITED:0" || fail "Q did not end the system"
