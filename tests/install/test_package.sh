#!/usr/bin/env bash
# The Debian package of this build, made by cpack as `make package` makes it: its name and
# control fields, a dependency for every library its programs load, the files it installs
# (dpkg -x into a scratch root), vx3 --version and vxdata --help run from there, lintian
# without an error, and the packaged vx3 reaching the master menu in a real terminal.
# Usage: test_package.sh BUILD-DIR SHARE-DIR VERSION MODULES-DIR
#   MODULES-DIR: where vxdata's modules are installed, under the prefix (lib/vx3)
set -u

usage="usage: $0 BUILD-DIR SHARE-DIR VERSION MODULES-DIR"
build=${1:?$usage}
share=${2:?$usage}
version=${3:?$usage}
modules=${4:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/../terminal/tmux_session.sh"

t=$(mktemp -d)
name=package-$$
trap 'ts_kill "$name"; rm -rf "$t"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if ((failures > 0)); then
    echo "$failures failures" >&2
    exit 1
  fi
  echo "PASS: package"
  exit 0
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
  command -v $tool >/dev/null || fail "$tool is not installed (make test installs it)"
done
((failures == 0)) || finish

arch=$(dpkg --print-architecture)
deb=$t/out/vx3_${version}_$arch.deb
if ! cpack --config "$build/CPackConfig.cmake" -B "$t/out" >"$t/cpack.log" 2>&1; then
  cat "$t/cpack.log" >&2
  fail "cpack failed"
fi
[[ -f $deb ]] || fail "no package $deb; made: $(ls "$t/out")"
[[ -f $deb ]] || finish

# --- The control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vx3 ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Suggests) == *gpsbabel* ]] || fail "Suggests: $(field Suggests) lacks gpsbabel"
# The package names of Depends, without versions and alternatives' bars.
depends=" $(field Depends | sed 's/([^)]*)//g; s/[,|]/ /g' | tr -s ' ') "

dpkg -x "$deb" "$t/root" || fail "dpkg -x failed"
usr=$t/root/usr

# --- Every shared library a program or a module of the package loads comes from a dependency ---
for program in "$usr"/bin/* "$usr"/libexec/vx3/* "$usr/$modules"/*; do
  [[ $(head -c 4 "$program") == $'\x7fELF' ]] || continue
  for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/[:,].*//' | sort -u)
    found=
    for owner in $owners; do
      [[ $depends == *" $owner "* ]] && found=$owner
    done
    [[ -n $found ]] || fail "${program##*/} loads $library of '$owners', not in Depends:$depends"
  done
done

# --- The files: only vx3 and vxdata on the PATH, the programs beside each other ---
[[ $(ls "$usr/bin") == $'vx3\nvxdata' ]] || fail "usr/bin holds: $(ls "$usr/bin")"
for program in VX3 VXMMENU3 VXNAVIG3 VXLANNR3; do
  [[ -x $usr/libexec/vx3/$program ]] || fail "usr/libexec/vx3/$program is missing"
done
for file in "$share"/*; do
  cmp -s "$file" "$usr/share/vx3/${file##*/}" || fail "usr/share/vx3/${file##*/} is not shipped"
done
[[ $(ls "$usr/share/vx3") == "$(ls "$share")" ]] || fail "usr/share/vx3 holds: $(ls "$usr/share/vx3")"
# vxdata's modules, where it finds them.
[[ $(ls "$usr/$modules" 2>/dev/null) == $'curl_downloads.so\ngdal_readers.so' ]] ||
  fail "usr/$modules holds: $(ls "$usr/$modules" 2>/dev/null)"
for page in vx3 vxdata; do
  gzip -t "$usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "no man page $page.1.gz"
done
[[ -s $usr/share/doc/vx3/copyright ]] || fail "no usr/share/doc/vx3/copyright"
changelog=$(gzip -dc "$usr/share/doc/vx3/changelog.gz" 2>/dev/null | head -n 1)
[[ $changelog == "vx3 ($version) "* ]] || fail "the changelog's last entry is '$changelog'"
[[ $(ls -A "$t/root") == usr ]] || fail "the package installs outside /usr: $(ls -A "$t/root")"

# --- Run from the scratch root ---
[[ $("$usr/bin/vx3" --version) == "vx3 $version" ]] || fail "vx3 --version: $("$usr/bin/vx3" --version)"
help=$("$usr/bin/vxdata" --help) || fail "vxdata --help failed"
[[ $help == *"vxdata import"* ]] || fail "vxdata --help shows no import"
# The packaged modules load: the field mapping is refused inside the GDAL readers, the refused
# connection (nothing listens on port 1) inside the downloads.
cp "$share/DEMO.NAV" "$share/DEMO.TRP" "$t/"
echo '{}' >"$t/area.geojson"
refused=$(cd "$t" && "$usr/bin/vxdata" airspace --nav DEMO.NAV --trips DEMO.TRP --trip 1 \
  --ogr area.geojson --ogr-fields kind=TYPE 2>&1)
[[ $? == 1 && $refused == 'vxdata: --ogr-fields: "kind" is not class, name, floor or ceiling' ]] ||
  fail "the packaged GDAL readers did not load: $refused"
refused=$("$usr/bin/vxdata" fetch airports --dir "$t" --source http://127.0.0.1:1/ --retries 0 2>&1)
[[ $? == 2 && $refused == *127.0.0.1:1/airports.csv* && $refused != *module* ]] ||
  fail "the packaged downloads did not load: $refused"

# --- lintian: warnings are shown, an error fails ---
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" >"$t/lintian.log"
[[ ${PIPESTATUS[0]} == 0 ]] || fail "lintian reports errors"
if [[ -s $t/lintian.log ]]; then cat "$t/lintian.log"; else echo "lintian: no tags"; fi

# --- The packaged system in a real terminal: from an empty home to the master menu's question
# for the navaid file ---
if command -v tmux >/dev/null; then
  mkdir "$t/home"
  ts_start "$name" "$t" "env -u VX3_HOME -u XDG_DATA_HOME HOME='$t/home' '$usr/bin/vx3'; \
echo EXITED:\$?" || fail "tmux did not start"
  first_line=$(head -n 1 "$share/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')
  ts_wait "$name" "$first_line" 1 && ts_intro_to_menu "$name" &&
    ts_wait "$name" "Enter the name of the NAVAID file to be used:" 21 ||
    fail "the packaged vx3 did not reach the master menu"
else
  echo "tmux is not installed: the packaged system is not run in a terminal"
fi
finish
