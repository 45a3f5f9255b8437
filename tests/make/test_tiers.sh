#!/usr/bin/env bash
# The tier check: it passes on the project's own code, and stops, naming the file and what it
# includes, on a copy with one planted include that runs upward or sideways.
# Usage: test_tiers.sh CMAKE SOURCE-DIR
set -u
cmake=${1:?usage: $0 CMAKE SOURCE-DIR}
source=${2:?usage: $0 CMAKE SOURCE-DIR}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

check() { "$cmake" -DROOT="$1" -P "$source/cmake/vx_tiers.cmake" 2>&1; }

out=$(check "$source") || { echo "FAIL: the project's code does not pass:"; echo "$out"; exit 1; }

for folder in kit logic start menu navig planner tools; do cp -r "$source/$folder" "$t/$folder"; done
out=$(check "$t") || { echo "FAIL: the copy does not pass:"; echo "$out"; exit 1; }

failures=0
# file to plant | the include it holds | whether the check must stop
cases=(
  "kit/core/planted.h|kit/platform/file_system.h|stops"
  "kit/platform/planted.cpp|kit/console.h|stops"
  "kit/planted.cpp|logic/planner/route.h|stops"
  "logic/trip/planted.cpp|navig/navig_state.h|stops"
  "logic/planted/deeper.h|tools/vxdata/data_error.h|stops"
  "navig/trip/planted.cpp|planner/planner_state.h|stops"
  "planner/planted.cpp|tools/vxdata/data_error.h|stops"
  "tools/vxdata/planted.cpp|menu/data_path.h|stops"
  "navig/planted.cpp|logic/trip/trip_table.h|passes"
  "navig/trip/planted.cpp|navig/navig_state.h|passes"
  "logic/planted.cpp|kit/core/mbf.h|passes"
  "tools/vxdata/planted.cpp|kit/setup.h|passes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  mkdir -p "$t/$(dirname "$file")"
  printf '// planted\n#include <vector>\n  #  include "%s"\n' "$include" >"$t/$file"
  if out=$(check "$t"); then got=passes; else got=stops; fi
  if [[ $got != "$expected" ]]; then
    echo "FAIL: $file including $include $got, expected it $expected:"; echo "$out"
    failures=$((failures + 1))
  elif [[ $got == stops ]] && ! grep -q "$file (.*) includes $include (" <<<"$out"; then
    echo "FAIL: the message does not name $file and $include:"; echo "$out"
    failures=$((failures + 1))
  fi
  rm "$t/$file"
done
((failures == 0)) || exit 1
echo "PASS: tiers"
