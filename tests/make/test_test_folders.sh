#!/usr/bin/env bash
# The check that every folder of tests/ with a CMakeLists.txt is a test area: it passes on the
# project's own tests/, and stops with the folder's name on a copy that has one folder more.
# Usage: test_test_folders.sh CMAKE SOURCE-DIR
set -u
cmake=${1:?usage: $0 CMAKE SOURCE-DIR}
source=${2:?usage: $0 CMAKE SOURCE-DIR}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

# The lists as tests/CMakeLists.txt sets them.
list_of() {
  sed -n "/^set($1/,/)/p" "$source/tests/CMakeLists.txt" | tr -d '()' | tr -s ' \n' ';' |
    sed "s/^;*set$1;//; s/;*$//"
}
areas=$(list_of vx_all_test_areas)
elsewhere=$(list_of vx_test_folders_added_elsewhere)
[[ $areas == support\;* ]] || { echo "FAIL: cannot read the areas: $areas"; exit 1; }

check() {
  "$cmake" -DTESTS_DIR="$1" -DAREAS="$areas" -DELSEWHERE="$elsewhere" \
    -P "$source/cmake/vx_test_areas.cmake" 2>&1
}

out=$(check "$source/tests") || { echo "FAIL: the project's tests/ does not pass:"; echo "$out"; exit 1; }

cp -r "$source/tests" "$t/tests"
mkdir "$t/tests/zzz"
echo 'message(STATUS "zzz")' >"$t/tests/zzz/CMakeLists.txt"
if out=$(check "$t/tests"); then
  echo "FAIL: a folder that is not a test area passed"
  exit 1
fi
grep -q "tests/zzz has a CMakeLists.txt but is not a test area" <<<"$out" ||
  { echo "FAIL: the message does not name the folder:"; echo "$out"; exit 1; }
# A folder without a CMakeLists.txt (data, fixtures) is no area and passes.
rm "$t/tests/zzz/CMakeLists.txt"
out=$(check "$t/tests") || { echo "FAIL: a folder without CMakeLists.txt stopped the check:"; echo "$out"; exit 1; }
echo "PASS: test folders"
