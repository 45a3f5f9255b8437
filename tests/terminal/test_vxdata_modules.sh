#!/usr/bin/env bash
# vxdata's modules in a real terminal: vxdata terrain from the build tree loads the GDAL readers
# and lists the first demo trip's legs; a copy of vxdata without its modules still imports, and
# its terrain stops with exit status 2 and a message that names the missing module's file.
# Usage: test_vxdata_modules.sh BIN-DIR SHARE-DIR TILE-MAKER AIRPORTS-CSV MODULES-FROM-BINDIR
#   MODULES-FROM-BINDIR: where the modules lie relative to BIN-DIR (../lib/vx3)
set -u

usage="usage: $0 BIN-DIR SHARE-DIR TILE-MAKER AIRPORTS-CSV MODULES-FROM-BINDIR"
bin=${1:?$usage}
share=${2:?$usage}
maker=${3:?$usage}
airports=${4:?$usage}
from_bindir=${5:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-modules

ts_demo_workdir "$share" @ || fail "no working directory"
"$maker" "$dir/cal.tif" || fail "the tile was not made"
mkdir -p "$dir/alone/bin" && cp "$bin/vxdata" "$dir/alone/bin/" || fail "vxdata not copied"
trip="--nav DEMO.NAV --trips DEMO.TRP --trip 1"
ts_start "$name" "$dir" "'$bin/vxdata' terrain $trip --dem cal.tif; echo TERRAIN:\$?; \
alone/bin/vxdata import --nav ALONE.NAV --airports '$airports' --date 2026-06-01 >/dev/null; \
echo IMPORT:\$?; alone/bin/vxdata terrain $trip --dem cal.tif --out ALONE.TXT; \
echo ALONE:\$?" || fail "tmux did not start"
ts_wait "$name" "ALONE:" "" 60 || fail "vxdata did not run"

pane=$(ts_tmux "$name" capture-pane -p -J -t "$name" | sed 's/[[:space:]]*$//')
grep -q '^leg 2: highest terrain 8202 ft at .*, minimum safe altitude 10300 ft$' <<<"$pane" ||
  fail "vxdata terrain did not list leg 2"
grep -qx 'TERRAIN:0' <<<"$pane" || fail "vxdata terrain did not end with status 0"
grep -qx 'IMPORT:0' <<<"$pane" || fail "the import without the modules did not end with status 0"
[[ -s $dir/ALONE.NAV ]] || fail "the import without the modules wrote no navaid file"
module=$(realpath -m "$dir/alone/bin/$from_bindir/gdal_readers.so")
grep -qF "vxdata: the module of elevation tiles and airspace files (GDAL), $module, cannot be \
loaded: $module: cannot open shared object file: No such file or directory" <<<"$pane" ||
  fail "no message naming the missing module"
grep -qx 'ALONE:2' <<<"$pane" || fail "terrain without its module did not end with status 2"
[[ -e $dir/ALONE.TXT ]] && fail "terrain without its module wrote its file"

echo "PASS: terminal_vxdata_modules"
