#!/usr/bin/env bash
# The Debian package as `make package` makes it (the Release build): every binary carries
# Debian's hardening (stack protector, fortified functions, RELRO bound at start, PIE), and
# lintian, with its informational tags shown, names no hardening tag and no copyright complaint.
# Usage: test_package_hardening.sh RELEASE-BUILD-DIR
set -u

build=${1:?usage: $0 RELEASE-BUILD-DIR}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in cpack dpkg-deb lintian readelf; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (make test installs it)"; exit 1; }
done
[[ -f $build/CPackConfig.cmake ]] || { echo "FAIL: no Release build in $build"; exit 1; }
cpack --config "$build/CPackConfig.cmake" -B "$t/out" >"$t/cpack.log" 2>&1 || {
  cat "$t/cpack.log" >&2
  echo "FAIL: cpack failed"
  exit 1
}
deb=$(ls "$t"/out/*.deb)
dpkg-deb -x "$deb" "$t/root" || fail "dpkg -x failed"

for binary in "$t"/root/usr/bin/vxdata "$t"/root/usr/libexec/vx3/*; do
  b=${binary#"$t"/root/}
  readelf -lW "$binary" | grep -q GNU_RELRO || fail "$b has no RELRO segment"
  readelf -dW "$binary" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "$b is not bound at start"
  readelf -hW "$binary" | grep -q 'DYN (' || fail "$b is not position-independent"
  symbols=$(readelf -sW --dyn-syms "$binary")
  if ! readelf -lW "$binary" | grep -q INTERP; then
    # Linked statically: the calls are not dynamic symbols, and the packaged file is stripped;
    # the build's copy is the same link with its symbol table.
    symbols=$(readelf -sW "$build/bin/${binary##*/}")
  fi
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$b has no stack protector"
  grep -qE '__[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$b calls no fortified function"
done

lintian -I "$deb" 2>&1 | grep -v "running with root privileges" >"$t/lintian.log"
if grep -E ': (hardening-|.*copyright)' "$t/lintian.log" >&2; then
  fail "lintian names hardening or copyright tags"
fi
cat "$t/lintian.log"
((failures == 0)) || exit 1
echo "PASS: package hardening"
