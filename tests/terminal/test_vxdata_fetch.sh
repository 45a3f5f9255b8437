#!/usr/bin/env bash
# vxdata fetch in a real terminal, from a server of the test's own on 127.0.0.1: the progress
# bar of each table on the terminal, none when standard error is a file, the fetched table
# imported, and a download killed while the server stalls leaving the old file whole and
# nothing else behind.
# Usage: test_vxdata_fetch.sh BIN-DIR FETCH-SERVER MAKE-AIRPORTS-CSV
set -u

bin=${1:?usage: $0 BIN-DIR FETCH-SERVER MAKE-AIRPORTS-CSV}
server=${2:?usage: $0 BIN-DIR FETCH-SERVER MAKE-AIRPORTS-CSV}
maker=${3:?usage: $0 BIN-DIR FETCH-SERVER MAKE-AIRPORTS-CSV}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin vxdata-fetch
command -v python3 >/dev/null || fail "python3 is not installed (make test installs it)"

mkdir -p "$dir/srv/tables" "$dir/data"
"$maker" 20000 >"$dir/srv/tables/airports.csv" || fail "no airports.csv"
for table in navaids airport-frequencies runways; do
  echo '"id","ident"' >"$dir/srv/tables/$table.csv"
done
head -c 400000 /dev/zero | tr '\0' x >"$dir/srv/windtemp"

python3 "$server" --root "$dir/srv" --log "$dir/requests.log" >"$dir/port" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; ts_kill "$name"; rm -rf "$dir"' EXIT
for _ in $(seq 50); do
  [[ -s $dir/port ]] && break
  sleep 0.1
done
port=$(head -n 1 "$dir/port")
[[ $port =~ ^[0-9]+$ ]] || fail "the server did not start"
source_url="http://127.0.0.1:$port"

# Nothing goes through a proxy: the server is on this machine.
local_only="unset http_proxy https_proxy HTTPS_PROXY all_proxy ALL_PROXY; \
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1"
vxdata="'$bin/vxdata'"
ts_start "$name" "$dir/data" "$local_only; \
$vxdata fetch airports --source $source_url/files/tables; echo FETCH:\$?; \
rm airports.csv; $vxdata fetch airports --source $source_url/files/tables/ 2>quiet.txt; \
echo QUIET:\$?; \
$vxdata import --nav CAL.NAV --airports airports.csv --date 2025-06-01 >import.txt 2>&1; \
echo IMPORT:\$?; \
echo OLD >fb.txt; $vxdata fetch windtemp --out fb.txt --source $source_url/stall & \
echo \$! >fetch.pid; wait \$!; echo STALL:\$?" || fail "tmux did not start"

ts_wait "$name" "IMPORT:" "" 60 || fail "the fetches did not end"
pane=$(ts_capture "$name")
bar="airports.csv [##############################] 100% of "
grep -qF "$bar" <<<"$pane" || fail "no complete progress bar of airports.csv"
grep -q "^FETCH:0$" <<<"$pane" || fail "the fetch did not end with status 0"
grep -qF "Fetched ./airports.csv (" <<<"$pane" || fail "no report of airports.csv"
grep -q "^QUIET:0$" <<<"$pane" || fail "the second fetch did not end with status 0"
[[ ! -s $dir/data/quiet.txt ]] || fail "a progress bar went to a file: $(od -c "$dir/data/quiet.txt" | head -3)"
cmp -s "$dir/data/airports.csv" "$dir/srv/tables/airports.csv" || fail "airports.csv differs"
grep -q "^IMPORT:0$" <<<"$pane" || fail "the fetched airports.csv was not imported: $(cat "$dir/data/import.txt")"

# The download of the stalled server: a tenth came, then nothing; killed, it leaves fb.txt.
ts_wait "$name" "winds aloft [###...........................] 10% of 400 KB" "" 20 ||
  fail "no progress bar of the stalled download"
kill -TERM "$(cat "$dir/data/fetch.pid")" || fail "the stalled fetch was not running"
ts_wait "$name" "STALL:143" "" 20 || fail "the killed fetch did not end by SIGTERM"
[[ $(cat "$dir/data/fb.txt") == OLD ]] || fail "the killed download changed fb.txt"
left=$(cd "$dir/data" && ls -A | sort | tr '\n' ' ')
expected="CAL.NAV airport-frequencies.csv airport-frequencies.csv.etag airports.csv airports.csv.etag \
fb.txt fetch.pid import.txt navaids.csv navaids.csv.etag quiet.txt runways.csv runways.csv.etag "
[[ $left == "$expected" ]] || fail "files left in the data directory: $left"

echo "PASS: terminal_vxdata_fetch"
