#!/usr/bin/env bash
# vxdata winds --grib in a real terminal, on two GRIB2 files made with eccodes' own tools from
# its sample: one whose messages are all point-in-time forecasts of NCEP (chosen from their
# header octets), and the same winds with the V messages as an ensemble member's (a template
# left to eccodes to name). Both say the same on the screen, exit 0, and write the same
# WINDS.TXT but for the line naming the source; a time outside the file's forecasts is refused
# with exit status 1 (bad input).
# Usage: test_vxdata_winds_grib.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-winds-grib

command -v grib_set >/dev/null || { echo "no grib_set (libeccodes-tools)"; exit 77; }
sample=$(codes_info -s)/regular_ll_pl_grib2.tmpl
[[ -f $sample ]] || { echo "no eccodes sample $sample"; exit 77; }
ts_demo_workdir "$share" @ || fail "no working directory"

# U and V at three levels and two forecast times on the sample's grid of 16 x 31 points, moved
# over California, each field of its own value.
make_file() {
  local out=$1 ensemble_v=$2 step level field value extra
  for step in 0 3; do
    for level in 850 700 500; do
      for field in u v; do
        value=$((level / 100 + step))
        [[ $field == v ]] && value=$((value + 10))
        extra=
        [[ $field == v && $ensemble_v == yes ]] && extra=,productDefinitionTemplateNumber=1
        grib_set -s "centre=kwbc,latitudeOfFirstGridPointInDegrees=45,\
longitudeOfFirstGridPointInDegrees=230,latitudeOfLastGridPointInDegrees=15,\
longitudeOfLastGridPointInDegrees=245,iDirectionIncrementInDegrees=1,\
jDirectionIncrementInDegrees=1,shortName=$field,level=$level,dataDate=20240501,dataTime=1200,\
stepUnits=1,forecastTime=$step$extra" -d "$value" "$sample" "$dir/one.grib2" ||
          fail "grib_set failed"
        cat "$dir/one.grib2" >>"$dir/$out"
      done
    done
  done
  rm -f "$dir/one.grib2"
}
make_file plain.grib2 no
make_file ensemble.grib2 yes
[[ $(grib_get -w count=2 -p productDefinitionTemplateNumber "$dir/ensemble.grib2") == 1 ]] ||
  fail "the ensemble file's V is not of template 4.1"

winds() {
  echo "'$bin/vxdata' winds --nav DEMO.NAV --trips DEMO.TRP --trip 1 --grib $1 --time $2" \
    "--out $3; echo EXITED:\$?"
}
expect_report() {
  local file=$1
  ts_wait "$name" "EXITED:0" || fail "vxdata winds on $file did not end with 0"
  ts_wait "$name" "Wrote the winds of 3 legs of trip 1 to $2." || fail "no report for $file"
  # The forecast line is wider than the terminal: rows 2 and 3.
  [[ "$(ts_row "$name" 2)$(ts_row "$name" 3)" == "Forecast: GRIB2 kwbc $file, run \
2024-05-01T12:00Z, valid 2024-05-01T13:30Z." ]] || fail "no forecast line for $file"
  ts_wait "$name" "Read 12 of the 12 messages: 3 levels of 850 to 500 hPa" ||
    fail "not every message was read from $file"
}

ts_start "$name" "$dir" "$(winds plain.grib2 2024-05-01T13:30Z PLAIN.TXT)" || fail "tmux did not start"
expect_report plain.grib2 PLAIN.TXT
ts_kill "$name"

ts_start "$name" "$dir" "$(winds ensemble.grib2 2024-05-01T13:30Z ENSEMBLE.TXT)" ||
  fail "tmux did not start"
expect_report ensemble.grib2 ENSEMBLE.TXT
ts_kill "$name"
[[ -s $dir/PLAIN.TXT ]] || fail "no WINDS.TXT from the plain file"
# The same but for the line that names the source.
[[ $(grep -c '^SOURCE GRIB2 kwbc plain.grib2$' "$dir/PLAIN.TXT") == 1 ]] || fail "no source line"
cmp -s <(grep -v '^SOURCE ' "$dir/PLAIN.TXT") <(grep -v '^SOURCE ' "$dir/ENSEMBLE.TXT") ||
  fail "the two files gave different winds"

ts_start "$name" "$dir" "$(winds plain.grib2 2024-05-01T18:00Z LATE.TXT)" || fail "tmux did not start"
ts_wait "$name" "EXITED:1" || fail "a time after the forecasts did not end with 1"
ts_wait "$name" "is outside the forecast times of plain.grib2" || fail "no reason for the refusal"
[[ ! -e $dir/LATE.TXT ]] || fail "a refused time wrote a file"
ts_kill "$name"
echo "ok"
