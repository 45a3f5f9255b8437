#!/usr/bin/env bash
# The two commands of the README install what they need and no more: `make run` only what the
# build needs, `make test` the test toolchain besides. Read from what make would run (make -n).
# Usage: test_make_packages.sh SOURCE-DIR
set -u

src=${1:?usage: $0 SOURCE-DIR}
build_packages=(cmake g++ make libncurses-dev libutf8proc-dev libxml2-dev libcairo2-dev
  fonts-dejavu-core libcurl4-openssl-dev)
test_packages=(libgtest-dev tmux gpsbabel libxml2-utils clang poppler-utils python3
  openssl)

# The packages the set-up of a make target checks, one per line.
packages_of() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n --no-print-directory -C "$src" "$1" 2>/dev/null |
    sed -n 's/.*for p in \([^;]*\);.*/\1/p' | tr ' ' '\n' | sed '/^$/d' | sort -u
}

status=0
run_packages=$(packages_of run)
test_target_packages=$(packages_of test)
[[ -n $run_packages ]] || { echo "FAIL: make run checks no packages"; exit 1; }
for p in "${build_packages[@]}"; do
  grep -qx -- "$p" <<<"$run_packages" || { echo "FAIL: make run does not install $p"; status=1; }
  grep -qx -- "$p" <<<"$test_target_packages" || { echo "FAIL: make test does not install $p"; status=1; }
done
for p in "${test_packages[@]}"; do
  grep -qx -- "$p" <<<"$run_packages" && { echo "FAIL: make run needs the test package $p"; status=1; }
  grep -qx -- "$p" <<<"$test_target_packages" || { echo "FAIL: make test does not install $p"; status=1; }
done
# The fuzz runtime of the clang that is installed, whichever version it is.
clang_major=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
if [[ -n $clang_major ]]; then
  grep -qxE -- "libclang-(rt|common)-$clang_major-dev" <<<"$test_target_packages" ||
    { echo "FAIL: make test does not install the runtime of clang $clang_major"; status=1; }
  grep -qE -- "^libclang-(rt|common)-" <<<"$run_packages" &&
    { echo "FAIL: make run needs the clang runtime"; status=1; }
fi
((status == 0)) && echo "PASS: make_packages"
exit $status
