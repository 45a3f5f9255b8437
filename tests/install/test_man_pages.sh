#!/usr/bin/env bash
# The installed man pages vx3(1) and vxdata(1): mandoc's lint and groff's warnings find
# nothing, man renders them without a warning, and they name every command and option the
# programs' --help shows (one subsection per vxdata command) and every shipped file.
# Usage: test_man_pages.sh PREFIX
set -u

prefix=${1:?usage: $0 PREFIX}
man1=$prefix/share/man/man1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in mandoc groff; do
  command -v $tool >/dev/null || fail "$tool is not installed (make test installs it)"
done

for page in vx3 vxdata; do
  source=$t/$page.1
  gzip -dc "$man1/$page.1.gz" >"$source" || {
    fail "$man1/$page.1.gz is not installed"
    continue
  }
  lint=$(mandoc -T lint -W style "$source" 2>&1)
  [[ -z $lint ]] || fail "mandoc -T lint on $page.1:"$'\n'"$lint"
  warnings=$(groff -man -wall -z "$source" 2>&1)
  [[ -z $warnings ]] || fail "groff -wall on $page.1:"$'\n'"$warnings"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings=all -l "$source" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man -l on $page.1:"$'\n'"$warnings"
  fi
done

# documents PAGE WORD: the page's source has WORD with every hyphen as man's \-.
documents() {
  grep -qF -- "${2//-/\\-}" "$t/$1.1"
}

for page in vx3 vxdata; do
  [[ -f $t/$page.1 ]] || continue
  help=$("$prefix/bin/$page" --help) || fail "$page --help failed"
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    documents "$page" "$option" || fail "$page.1 does not document $option of $page --help"
  done
done
if [[ -f $t/vxdata.1 ]]; then
  for command in $(sed -n 's/^  vxdata \([a-z][a-z]*\) .*/\1/p' <<<"$("$prefix/bin/vxdata" --help)"); do
    grep -qx "\.SS $command" "$t/vxdata.1" || fail "vxdata.1 has no subsection for $command"
  done
fi
if [[ -f $t/vx3.1 ]]; then
  for file in "$prefix"/share/vx3/*; do
    grep -qF "${file##*/}" "$t/vx3.1" || fail "vx3.1 does not name the shipped ${file##*/}"
  done
fi

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "PASS: man pages"
