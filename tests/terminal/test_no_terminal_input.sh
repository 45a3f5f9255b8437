#!/usr/bin/env bash
# Each program started with standard input that is not a terminal (a file, a pipe, nothing)
# says so on standard error and ends with status 1 before it touches the screen.
# Usage: test_no_terminal_input.sh BIN-DIR SHARE-DIR
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR}
share=${2:?usage: $0 BIN-DIR SHARE-DIR}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$share"/* "$dir"/ && chmod u+w "$dir"/* || { echo "FAIL: no working directory"; exit 1; }
cd "$dir" || exit 1

status=0
for program in VX3 VXMMENU3 VXNAVIG3 VXLANNR3; do
  for input in /dev/null pipe; do
    if [[ $input == pipe ]]; then
      echo x | "$bin/$program" >"$dir/out" 2>"$dir/err"
      code=$?
    else
      "$bin/$program" <"$input" >"$dir/out" 2>"$dir/err"
      code=$?
    fi
    if [[ $code != 1 ]]; then
      echo "FAIL: $program with $input as input ended with $code"
      status=1
    fi
    grep -q "Standard input is not a terminal" "$dir/err" ||
      { echo "FAIL: $program with $input as input did not say why: $(cat "$dir/err")"; status=1; }
    [[ ! -s $dir/out ]] || { echo "FAIL: $program wrote to the screen"; status=1; }
  done
done
((status == 0)) && echo "PASS: no terminal input"
exit $status
