#!/usr/bin/env bash
# vxdata loads GDAL and libcurl only for the commands that need them: the binary names neither
# library, a help and an import load neither, while terrain, airspace --ogr and fetch load
# their module (and its library); a missing or broken module is reported with its file and the
# loader's reason and the command's exit status; a failure raised inside a module reaches the
# command with its message and exit status as before; vxdata and its modules share one C++
# runtime.
# Usage: test_modules.sh VXDATA SHARE-DIR TILE-MAKER AIRPORTS-CSV FETCH-SERVER MODULES-FROM-BINDIR
#   MODULES-FROM-BINDIR: where the modules lie relative to vxdata's directory (../lib/vx3)
set -u

usage="usage: $0 VXDATA SHARE-DIR TILE-MAKER AIRPORTS-CSV FETCH-SERVER MODULES-FROM-BINDIR"
vxdata=${1:?$usage}
share=${2:?$usage}
maker=${3:?$usage}
airports=${4:?$usage}
server_script=${5:?$usage}
from_bindir=${6:?$usage}
modules=$(cd "$(dirname "$vxdata")/$from_bindir" && pwd) || {
  echo "FAIL: no module directory beside $vxdata"
  exit 1
}
t=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server"; rm -rf "$t"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cp "$share"/* "$t/" && chmod u+w "$t"/*
"$maker" "$t/cal.tif" || fail "the tile was not made"
cat >"$t/area.geojson" <<'JSON'
{"type": "FeatureCollection", "features": [{"type": "Feature",
 "properties": {"class": "D", "name": "TEST AREA", "floor": "SFC", "ceiling": "2500"},
 "geometry": {"type": "Polygon", "coordinates":
  [[[-122.5, 37.5], [-122.2, 37.5], [-122.2, 37.8], [-122.5, 37.8], [-122.5, 37.5]]]}}]}
JSON
printf 'not a tile\n' >"$t/bad.tif"
printf 'AC C\nAN BAY CLASS C\nAL SFC\nAH 4000ft MSL\nV X=37:37:08 N 122:22:30 W\nDC 10\n' >"$t/bay.txt"
trip=(--nav DEMO.NAV --trips DEMO.TRP --trip 1)

# --- The binary and the modules: no GDAL or libcurl in vxdata, one shared C++ runtime ---
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
grep -E '^lib(gdal|curl)' <<<"$(needed "$vxdata")" && fail "vxdata links GDAL or libcurl itself"
for object in "$vxdata" "$modules/gdal_readers.so" "$modules/curl_downloads.so"; do
  grep -qx 'libstdc++.so.6' <<<"$(needed "$object")" ||
    fail "${object##*/} does not link the shared C++ runtime"
done
grep -q '^libgdal' <<<"$(needed "$modules/gdal_readers.so")" || fail "gdal_readers.so lacks GDAL"
grep -q '^libcurl' <<<"$(needed "$modules/curl_downloads.so")" ||
  fail "curl_downloads.so lacks libcurl"

# --- What each command loads (the dynamic loader's own account) ---
# loaded NAME COMMAND...: the loader's report of COMMAND, in $t/NAME.loaded
loaded() {
  local name=$1
  shift
  (cd "$t" && LD_DEBUG=files LD_DEBUG_OUTPUT="$t/$name.debug" "$@" >"$t/$name.out" 2>&1)
  local status=$?
  cat "$t/$name.debug".* >"$t/$name.loaded" 2>/dev/null
  rm -f "$t/$name.debug".*
  return $status
}
# Loads LIBRARY (a pattern) or not.
loads() { grep -qE "file=[^ ]*$2" "$t/$1.loaded"; }

loaded help "$vxdata" --help || fail "vxdata --help failed: $(cat "$t/help.out")"
loaded import "$vxdata" import --nav IMPORT.NAV --airports "$airports" --date 2026-06-01 ||
  fail "vxdata import failed: $(cat "$t/import.out")"
[[ -s $t/IMPORT.NAV ]] || fail "vxdata import wrote no navaid file"
for run in help import; do
  [[ -s $t/$run.loaded ]] || fail "$run: the loader reported nothing (LD_DEBUG)"
  for library in 'libgdal\.so' 'libcurl\.so' 'gdal_readers\.so' 'curl_downloads\.so'; do
    loads $run "$library" && fail "vxdata $run loads $library"
  done
done

loaded terrain "$vxdata" terrain "${trip[@]}" --dem cal.tif ||
  fail "vxdata terrain failed: $(cat "$t/terrain.out")"
grep -q '^leg 2: highest terrain 8202 ft' "$t/terrain.out" || fail "terrain: $(cat "$t/terrain.out")"
loads terrain 'gdal_readers\.so' && loads terrain 'libgdal\.so' ||
  fail "vxdata terrain does not load the GDAL module"
loads terrain 'curl_downloads\.so' && fail "vxdata terrain loads the download module"

loaded ogr "$vxdata" airspace "${trip[@]}" --ogr area.geojson ||
  fail "vxdata airspace --ogr failed: $(cat "$t/ogr.out")"
grep -q '"TEST AREA"' "$t/ogr.out" || fail "airspace --ogr: $(cat "$t/ogr.out")"
loads ogr 'libgdal\.so' || fail "vxdata airspace --ogr does not load GDAL"

mkdir "$t/root" "$t/fetched"
cp "$airports" "$t/root/airports.csv"
coproc SERVER { exec python3 "$server_script" --root "$t/root" --log "$t/server.log"; }
server=$SERVER_PID
read -r -t 10 port <&"${SERVER[0]}" || fail "the test server did not start"
loaded fetch "$vxdata" fetch airports --dir "$t/fetched" --source "http://127.0.0.1:$port/files/" \
  --retries 0 || true
cmp -s "$t/root/airports.csv" "$t/fetched/airports.csv" ||
  fail "vxdata fetch did not fetch airports.csv: $(cat "$t/fetch.out")"
loads fetch 'curl_downloads\.so' && loads fetch 'libcurl\.so' ||
  fail "vxdata fetch does not load the download module"
loads fetch 'libgdal\.so' && fail "vxdata fetch loads GDAL"

# --- A failure inside a module: the message and the exit status of the command ---
(cd "$t" && "$vxdata" terrain "${trip[@]}" --dem bad.tif >"$t/out" 2>"$t/err")
status=$?
[[ $status == 2 ]] || fail "terrain on a file that is no tile ended with $status"
grep -q '^vxdata: bad.tif' "$t/err" || fail "terrain on a file that is no tile: $(cat "$t/err")"
(cd "$t" && "$vxdata" airspace "${trip[@]}" --ogr area.geojson --ogr-fields kind=TYPE >"$t/out" \
  2>"$t/err")
status=$?
[[ $status == 1 ]] || fail "an unknown --ogr-fields key ended with $status"
grep -qx 'vxdata: --ogr-fields: "kind" is not class, name, floor or ceiling' "$t/err" ||
  fail "an unknown --ogr-fields key: $(cat "$t/err")"

# --- vxdata without its modules, and with broken ones ---
alone_modules=$(realpath -m "$t/alone/bin/$from_bindir")
mkdir -p "$t/alone/bin" "$alone_modules"
cp "$vxdata" "$t/alone/bin/vxdata"
alone=$t/alone/bin/vxdata
# expect_refusal STATUS MODULE REASON COMMAND...: COMMAND ends with STATUS, naming the module's
# file and REASON (the loader's words), and writes nothing.
expect_refusal() {
  local expected=$1 module=$2 reason=$3
  shift 3
  rm -f "$t/TERRAIN.TXT"
  (cd "$t" && "$@" >"$t/out" 2>"$t/err")
  local status=$?
  [[ $status == "$expected" ]] || fail "$* ended with $status, not $expected: $(cat "$t/err")"
  grep -qF "$alone_modules/$module" "$t/err" || fail "$* does not name $module: $(cat "$t/err")"
  grep -qF "$reason" "$t/err" || fail "$* does not say '$reason': $(cat "$t/err")"
  [[ -e $t/TERRAIN.TXT ]] && fail "$* wrote TERRAIN.TXT"
}
missing='cannot open shared object file'
expect_refusal 2 gdal_readers.so "$missing" "$alone" terrain "${trip[@]}" --dem cal.tif --out TERRAIN.TXT
expect_refusal 2 gdal_readers.so "$missing" "$alone" airspace "${trip[@]}" --ogr area.geojson
expect_refusal 2 gdal_readers.so "$missing" "$alone" airspace "${trip[@]}" \
  --openair bay.txt --dem cal.tif
expect_refusal 2 curl_downloads.so "$missing" "$alone" fetch airports --dir "$t/fetched" \
  --source "http://127.0.0.1:$port/files/"
: >"$alone_modules/gdal_readers.so"
expect_refusal 2 gdal_readers.so 'file too short' "$alone" terrain "${trip[@]}" --dem cal.tif
cp "$modules/curl_downloads.so" "$alone_modules/gdal_readers.so"
expect_refusal 2 gdal_readers.so 'lacks vx_gdal_readers' "$alone" terrain "${trip[@]}" --dem cal.tif
# What needs no module runs as before.
"$alone" --help >/dev/null || fail "vxdata --help without its modules failed"
(cd "$t" && "$alone" import --nav ALONE.NAV --airports "$airports" --date 2026-06-01 >/dev/null) ||
  fail "vxdata import without its modules failed"

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "PASS: vxdata modules"
