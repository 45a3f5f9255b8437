#!/usr/bin/env bash
# The launcher vx3 run by SHELL, from a copy of the installed bin/vx3 and share/vx3 with a
# stand-in for VX3 that records where and how it was started: the choice of the working
# directory, the fill that never overwrites, the options and the failures.
# Usage: test_launcher.sh SHELL PREFIX VERSION
set -u

shell=${1:?usage: $0 SHELL PREFIX VERSION}
prefix=${2:?usage: $0 SHELL PREFIX VERSION}
version=${3:?usage: $0 SHELL PREFIX VERSION}
if ! command -v "$shell" >/dev/null 2>&1; then
  echo "SKIP: $shell is not installed"
  exit 77
fi

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
root=$t/root
mkdir -p "$root/bin" "$root/libexec/vx3" "$root/share" "$t/home"
cp "$prefix/bin/vx3" "$root/bin/"
cp -r "$prefix/share/vx3" "$root/share/"
shipped=$root/share/vx3
# The stand-in: its working directory and its argument count, then the exit status 7.
cat >"$root/libexec/vx3/VX3" <<'STANDIN'
#!/bin/sh
printf '%s %s\n' "$(pwd -P)" "$#" >>"$VX3_STANDIN_LOG"
exit 7
STANDIN
chmod +x "$root/libexec/vx3/VX3"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# vx3 ARGS...: runs the launcher with HOME=$t/home and no other variable of its own unless the
# caller sets them; $status, $out, $err and $started (the stand-in's line, empty if not run).
vx3() {
  rm -f "$t/log"
  out=$(cd "$t" && env -u VX3_HOME -u XDG_DATA_HOME HOME="$t/home" VX3_STANDIN_LOG="$t/log" \
    "${environment[@]}" "$shell" "$launcher" "$@" 2>"$t/err")
  status=$?
  err=$(cat "$t/err")
  started=$(cat "$t/log" 2>/dev/null)
}
launcher=$root/bin/vx3
environment=()

# expect_started DIR: the stand-in ran once, without arguments, in DIR; its status came back.
expect_started() {
  local where
  where=$(cd "$1" 2>/dev/null && pwd -P)
  [[ -n $where && $started == "$where 0" ]] || fail "VX3 started as '$started', expected in $1"
  [[ $status == 7 ]] || fail "exit status $status, expected VX3's 7"
}

# expect_refused PATTERN: exit 1, the message on stderr, VX3 not started.
expect_refused() {
  [[ $status == 1 ]] || fail "exit status $status, expected 1 ($*)"
  [[ $err == *"$1"* ]] || fail "stderr '$err' lacks '$1'"
  [[ -z $started ]] || fail "VX3 was started although the launcher refused ($1)"
}

# expect_shipped DIR: every shipped file is in DIR with the shipped bytes, and no copy in the
# making is left behind.
expect_shipped() {
  local file
  for file in "$shipped"/*; do
    cmp -s "$file" "$1/${file##*/}" || fail "$1/${file##*/} is not the shipped file"
  done
  for file in "$1"/.*; do
    [[ ${file##*/} == . || ${file##*/} == .. || ! -e $file ]] || fail "$file was left behind"
  done
}

# --- Options that print and exit ---
vx3 --version
[[ $status == 0 && $out == "vx3 $version" ]] || fail "--version gave '$out' ($status)"
vx3 --help
[[ $status == 0 && $out == *"Usage: vx3 [--workdir DIR]"* ]] || fail "--help gave '$out'"
vx3 -h
[[ $status == 0 && $out == *"Usage: vx3"* ]] || fail "-h gave '$out'"
[[ ! -e $t/home/.local ]] || fail "--help or --version made a directory"

for wrong in --frobnicate -x extra --workdir --workdir=; do
  vx3 "$wrong"
  if [[ $wrong == --workdir* ]]; then
    expect_refused "--workdir needs a directory"
  else
    expect_refused "vx3: unknown option '$wrong'"
  fi
done
[[ ! -e $t/home/.local ]] || fail "a refused option made a directory"

# --- First start in an empty home: the directory is made and filled ---
home_dir=$t/home/.local/share/vx3
vx3
expect_started "$home_dir"
expect_shipped "$home_dir"
[[ $err == *"working directory $home_dir"* ]] || fail "the first start did not say '$err'"

# --- Second start: the pilot's files stay as they are, deleted ones stay deleted ---
printf 'MY OWN SETUP' | dd of="$home_dir/VXSETUP3.CTL" bs=1 seek=100 conv=notrunc status=none
cp "$home_dir/VXSETUP3.CTL" "$t/setup.before"
rm "$home_dir/DEMO.TRP"
echo "a navaid file of the pilot's" >"$home_dir/TEXAS.NAV"
vx3
expect_started "$home_dir"
cmp -s "$home_dir/VXSETUP3.CTL" "$t/setup.before" || fail "the second start changed VXSETUP3.CTL"
[[ ! -e $home_dir/DEMO.TRP ]] || fail "the second start put back the deleted DEMO.TRP"
[[ -f $home_dir/TEXAS.NAV ]] || fail "the pilot's TEXAS.NAV is gone"
[[ -z $err ]] || fail "the second start said '$err'"

# --- The order of the places: --workdir, VX3_HOME, an absolute XDG_DATA_HOME, HOME ---
environment=(XDG_DATA_HOME="$t/xdg")
vx3
expect_started "$t/xdg/vx3"
expect_shipped "$t/xdg/vx3"
environment=(XDG_DATA_HOME="relative/xdg")
vx3
expect_started "$home_dir"
[[ ! -e $t/relative ]] || fail "a relative XDG_DATA_HOME was used"
environment=(XDG_DATA_HOME="$t/xdg" VX3_HOME="$t/vx3 home")
vx3
expect_started "$t/vx3 home"
expect_shipped "$t/vx3 home"
environment=(VX3_HOME="")
vx3
expect_started "$home_dir"
environment=(VX3_HOME="$t/vx3 home")
vx3 --workdir "$t/flying"
expect_started "$t/flying"
expect_shipped "$t/flying"
vx3 --workdir=relative/texas
expect_started "$t/relative/texas"
expect_shipped "$t/relative/texas"
# A relative directory is the current directory's, whatever CDPATH holds.
mkdir -p "$t/elsewhere/relative/texas"
environment=(CDPATH="$t/elsewhere")
vx3 --workdir relative/texas
expect_started "$t/relative/texas"
environment=()

# --- A directory without VXSETUP3.CTL gets what it lacks; what it has is never overwritten ---
mkdir "$t/half"
echo "the pilot's own demo" >"$t/half/DEMO.NAV"
cp "$shipped/VXINTRO3.TXT" "$t/half/"
ln -s nowhere "$t/half/VXSTART3.HLP"
vx3 --workdir "$t/half"
expect_started "$t/half"
[[ $(cat "$t/half/DEMO.NAV") == "the pilot's own demo" ]] || fail "DEMO.NAV was overwritten"
[[ -L $t/half/VXSTART3.HLP ]] || fail "the link VXSTART3.HLP was replaced"
for file in VXSETUP3.CTL VXSTART3.CTL DEMO.TRP VXMMENU3.HLP; do
  cmp -s "$shipped/$file" "$t/half/$file" || fail "$file was not filled into the directory"
done

# --- Through a symbolic link from elsewhere, the installation is still found ---
mkdir "$t/links"
ln -s "$launcher" "$t/links/vx3"
launcher=$t/links/vx3
vx3 --workdir "$t/linked"
expect_started "$t/linked"
launcher=$root/bin/vx3

# --- The partial copies of a fill ---
# Links planted at every name the fill could take from its process id alone (the shell execs
# the launcher, which keeps the id): a copy through one would write into the victim.
mkdir "$t/planted"
echo "the victim's own file" >"$t/victim"
planted_start() {
  rm -f "$t/log"
  (cd "$t" && env -u VX3_HOME -u XDG_DATA_HOME HOME="$t/home" VX3_STANDIN_LOG="$t/log" \
    sh -c 'for file in "$1"/*; do
             name=${file##*/}
             ln -s "$2" "$3/.$name.vx3-$$"
           done
           exec "$4" "$5" --workdir "$3"' planter "$shipped" "$t/victim" "$t/planted" "$shell" \
    "$launcher" 2>"$t/err")
  status=$?
  started=$(cat "$t/log" 2>/dev/null)
}
planted_start
expect_started "$t/planted"
[[ $(cat "$t/victim") == "the victim's own file" ]] || fail "the fill wrote through a planted link"
for file in "$shipped"/*; do
  cmp -s "$file" "$t/planted/${file##*/}" || fail "planted: ${file##*/} is not the shipped file"
done
# A first start killed in the middle of its fill leaves a partial copy; the next start removes
# it (and fills the rest). A cp that kills the launcher after its third copy:
mkdir -p "$t/killing-path"
cat >"$t/killing-path/cp" <<'KILLER'
#!/bin/sh
count=$(cat "$KILL_COUNT" 2>/dev/null || echo 0)
echo $((count + 1)) >"$KILL_COUNT"
/bin/cp "$@" || exit
[ "$count" -ge 2 ] && kill -KILL "$PPID"
exit 0
KILLER
chmod +x "$t/killing-path/cp"
environment=(PATH="$t/killing-path:$PATH" KILL_COUNT="$t/kill-count")
vx3 --workdir "$t/killed"
environment=()
[[ -z $started ]] || fail "the killed start started VX3"
partials=("$t/killed"/.[!.]*)
[[ -e ${partials[0]} ]] || fail "the killed start left no partial copy: the test shows nothing"
vx3 --workdir "$t/killed"
expect_started "$t/killed"
expect_shipped "$t/killed"
# A partial copy of a start still filling (its process alive) is left alone.
sleep 100 &
alive=$!
echo partial >"$t/killed/.vx3-partial-$alive.AbCdEfGh"
vx3 --workdir "$t/killed"
expect_started "$t/killed"
[[ -f $t/killed/.vx3-partial-$alive.AbCdEfGh ]] || fail "the partial copy of a live start went"
kill "$alive"
wait "$alive" 2>/dev/null
rm -f "$t/killed/.vx3-partial-$alive.AbCdEfGh"

# --- A dangling VXSETUP3.CTL link is reported, and nothing is filled or started ---
mkdir "$t/dangling"
ln -s "$t/gone/VXSETUP3.CTL" "$t/dangling/VXSETUP3.CTL"
vx3 --workdir "$t/dangling"
expect_refused "$t/dangling/VXSETUP3.CTL is a link to '$t/gone/VXSETUP3.CTL', which does not exist"
[[ ! -e $t/dangling/DEMO.NAV ]] || fail "a directory with a dangling VXSETUP3.CTL was filled"
[[ -L $t/dangling/VXSETUP3.CTL ]] || fail "the dangling link was touched"

# --- VX3_HOME and HOME as XDG_DATA_HOME: absolute, one line ---
environment=(VX3_HOME="$t/vx3 home"$'\n')
vx3
expect_refused "VX3_HOME holds a line end"
environment=(VX3_HOME="relative/vx3")
vx3
expect_refused "VX3_HOME is not an absolute path ('relative/vx3')"
[[ ! -e $t/relative/vx3 ]] || fail "a relative VX3_HOME was made"
environment=(HOME="$t/home"$'\n')
vx3
expect_refused "HOME holds a line end"
environment=(HOME="home")
vx3
expect_refused "HOME is not an absolute path ('home')"
[[ ! -e $t/home/.local/share/vx3/home ]] || fail "a relative HOME was used"
environment=()

# --- Refusals: nothing started, nothing made ---
echo "not a directory" >"$t/plain"
vx3 --workdir "$t/plain"
expect_refused "$t/plain is not a directory"
vx3 --workdir "$t/plain/sub"
expect_refused "cannot make the working directory $t/plain/sub"
rm "$home_dir/VXSETUP3.CTL"
chmod a-w "$home_dir"
if [[ ! -w $home_dir ]]; then  # root writes anywhere
  vx3
  expect_refused "cannot copy"
  [[ ! -e $home_dir/VXSETUP3.CTL ]] || fail "VXSETUP3.CTL was made in a read-only directory"
fi
chmod u+w "$home_dir"
# A shipped file that cannot be read stops the fill before VXSETUP3.CTL; the next start ends it.
mv "$shipped/VXINTRO3.TXT" "$t/intro"
ln -s "$t/intro.gone" "$shipped/VXINTRO3.TXT"
vx3 --workdir "$t/unfilled"
expect_refused "cannot copy VXINTRO3.TXT into $t/unfilled"
[[ ! -e $t/unfilled/VXSETUP3.CTL ]] || fail "VXSETUP3.CTL was copied although a fill failed"
rm "$shipped/VXINTRO3.TXT"
mv "$t/intro" "$shipped/VXINTRO3.TXT"
vx3 --workdir "$t/unfilled"
expect_started "$t/unfilled"
expect_shipped "$t/unfilled"
environment=(HOME=)
vx3
expect_refused "HOME is not set"
environment=()
rm "$root/libexec/vx3/VX3"
vx3 --workdir "$t/never"
expect_refused "VX3 is missing from"
[[ ! -e $t/never ]] || fail "a directory was made for an incomplete installation"

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "PASS: launcher under $shell"
