#!/usr/bin/env bash
# The installed launcher in a real terminal, as a new user starts it: the first vx3 in an empty
# home makes ~/.local/share/vx3 with the shipped files and reaches the introduction and the
# master menu; a second vx3 keeps what the pilot set there; vx3 --workdir uses the directory
# given and leaves the other alone.
# Usage: test_terminal_launcher.sh PREFIX
set -u

prefix=${1:?usage: $0 PREFIX}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/../terminal/tmux_session.sh"
ts_begin launcher

shipped=$prefix/share/vx3
home=$dir/home
workdir=$home/.local/share/vx3
mkdir "$home"
first_line=$(head -n 1 "$shipped/VXINTRO3.TXT" | tr -d '\r' | sed 's/ *$//')

# start_vx3 ARGS...: the installed vx3 with the empty home and nothing else that names a place.
start_vx3() {
  ts_start "$name" "$dir" "env -u VX3_HOME -u XDG_DATA_HOME HOME='$home' '$prefix/bin/vx3' $*; \
echo EXITED:\$?" || fail "tmux did not start"
}

expect_shipped() {
  local file
  for file in "$shipped"/*; do
    cmp -s "$file" "$1/${file##*/}" || fail "$1/${file##*/} is not the shipped file"
  done
}

active_names() {
  dd if="$1/VXSETUP3.CTL" bs=1 skip=48 count=16 2>/dev/null
}

# --- First start: the working directory is made and filled, the system runs in it ---
start_vx3
ts_wait "$name" "$first_line" 1 || fail "the first vx3 did not reach the introduction"
expect_shipped "$workdir"
ts_intro_to_menu "$name" || fail "the master menu did not start"
ts_choose_files "$name" demo demo || fail "the menu did not take the active files"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the system"
[[ $(active_names "$workdir") == "DEMO    DEMO    " ]] ||
  fail "the menu did not store the names in $workdir: '$(active_names "$workdir")'"
ts_kill "$name"

# --- Second start: the pilot's settings are kept, so the menu asks nothing ---
echo "the pilot's own file" >"$workdir/NOTES.TXT"
cp "$workdir/VXSETUP3.CTL" "$dir/setup.before"
start_vx3
ts_wait "$name" "$first_line" 1 || fail "the second vx3 did not reach the introduction"
ts_intro_to_menu "$name" || fail "the master menu did not start the second time"
ts_wait "$name" "Press appropriate key for required function." 24 ||
  fail "the menu asked for the files again: the settings were not kept"
[[ $(ts_row "$name" 13) == *"DEMO"* ]] || fail "the navaid name is not shown"
ts_send "$name" q
ts_wait "$name" "EXITED:0" || fail "Q did not end the system"
[[ $(cat "$workdir/NOTES.TXT") == "the pilot's own file" ]] || fail "the pilot's file changed"
[[ $(active_names "$workdir") == "DEMO    DEMO    " ]] || fail "the second start lost the names"
ts_kill "$name"

# --- --workdir: the given directory is made and used; the one in the home is left alone ---
start_vx3 --workdir "'$dir/flying'"
ts_wait "$name" "$first_line" 1 || fail "vx3 --workdir did not reach the introduction"
expect_shipped "$dir/flying"
ts_send "$name" Escape
ts_wait "$name" "EXITED:0" || fail "Esc at the introduction did not end the system"
cmp -s "$dir/flying/VXSETUP3.CTL" "$shipped/VXSETUP3.CTL" || fail "Esc changed VXSETUP3.CTL"
[[ ! -e $dir/flying/NOTES.TXT ]] || fail "the home's files reached the --workdir directory"
[[ $(active_names "$workdir") == "DEMO    DEMO    " ]] || fail "--workdir changed the home's setup"

echo "PASS: terminal_launcher"
