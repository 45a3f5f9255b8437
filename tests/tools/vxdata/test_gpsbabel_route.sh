#!/usr/bin/env bash
# A route through gpsbabel and back, as a pilot moves one between a GPS unit and the planner:
# a CSV of airport codes becomes a GPX route (gpsbabel writes each code into <name> and <desc>),
# vxdata trip takes it into the trip file, vxdata route writes it out again and gpsbabel reads
# that. KAUS lies 1.5 NM from the stored airport: it must be that airport, not a second KAUS.
# Usage: test_gpsbabel_route.sh VXDATA
set -u

vxdata=${1:?usage: $0 VXDATA}
command -v gpsbabel >/dev/null || { echo "SKIP: gpsbabel is not installed"; exit 77; }
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$t" || exit 1

cat >airports.csv <<'CSV'
ident,type,name,latitude_deg,longitude_deg,elevation_ft,iso_country,iso_region,municipality
KAUS,large_airport,Austin Bergstrom International Airport,30.1945,-97.6699,542,US,US-TX,Austin
KHYI,medium_airport,San Marcos Regional Airport,29.8927,-97.863,597,US,US-TX,San Marcos
CSV
"$vxdata" import --nav TX.NAV --airports airports.csv --date 2026-01-01 >import.log ||
  fail "the import failed: $(cat import.log)"

# 0.025 degree of latitude north of the airport: 1.5 NM.
printf 'name,lat,lon\nKAUS,30.2195,-97.6699\nKHYI,29.8927,-97.8630\n' >route.csv
gpsbabel -i unicsv -f route.csv -x transform,rte=wpt,del -o gpx -F route.gpx ||
  fail "gpsbabel made no route"
grep -q '<desc>KAUS</desc>' route.gpx || fail "gpsbabel no longer writes the code as <desc>"

"$vxdata" trip --nav TX.NAV --trips TX.TRP --from route.gpx --date 2026-01-01 >trip.log 2>&1 ||
  fail "vxdata trip failed: $(cat trip.log)"
grep -q '"KAUS": AUSTIN BERGS KAUS (by identifier, 1.50 NM away)' trip.log ||
  fail "KAUS was not the stored airport: $(cat trip.log)"
grep -q 'Added' trip.log && fail "an entry was added: $(cat trip.log)"

"$vxdata" route --nav TX.NAV --trips TX.TRP --trip 1 --out back.gpx >route.log 2>&1 ||
  fail "vxdata route failed: $(cat route.log)"
gpsbabel -i gpx -f back.gpx -x transform,wpt=rte,del -o unicsv -F back.csv || fail "gpsbabel cannot read the route"
# The stored airports, where the navaid file has them, in the trip's order.
grep -q 'KAUS' back.csv || fail "no KAUS in gpsbabel's reading: $(cat back.csv)"
grep -q '30\.1944\|30\.1945' back.csv || fail "KAUS is not at the stored position: $(cat back.csv)"
kaus=$(grep -n KAUS back.csv | cut -d: -f1)
khyi=$(grep -n KHYI back.csv | cut -d: -f1)
((kaus < khyi)) || fail "the route's order changed: $(cat back.csv)"
echo "PASS: gpsbabel route"
