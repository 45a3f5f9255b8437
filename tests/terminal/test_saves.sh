#!/usr/bin/env bash
# Saves of the maintenance program on real files in a real terminal.
#   files:     a navaid file the pilot made read-only is answered as write-protected and stays
#              as it was; a navaid file that is a symbolic link stays one, with the new data in
#              the file it leads to and that file's mode kept.
#   full-disk: on a small file system of its own (root only; skipped elsewhere) a navaid save
#              without room for the new file asks the pilot to make room, and Enter then saves;
#              with the disk quite full, leaving the trip screen with nothing changed still
#              writes the trip file's header.
# Usage: test_saves.sh BIN-DIR SHARE-DIR files|full-disk
set -u

bin=${1:?usage: $0 BIN-DIR SHARE-DIR files|full-disk}
share=${2:?}
part=${3:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/tmux_session.sh"
ts_begin "saves-$part"

menu_prompt="Press appropriate key for required function."
navaid_prompt="Press appropriate key for required function:"

# The entry count in the header of a navaid file.
navaid_count() { od -An -tu2 -j8 -N2 "$1" | tr -d ' '; }

# A working directory with the demo files, the maintenance program started in it with LETTER.
start_navig() {
  local workdir=$1 letter=$2
  ts_kill "$name"
  printf '%s' "$letter" | dd of="$workdir/VXSETUP3.CTL" bs=1 seek=14 conv=notrunc status=none
  printf 'DEMO    DEMO    ' | dd of="$workdir/VXSETUP3.CTL" bs=1 seek=48 conv=notrunc status=none
  ts_start "$name" "$workdir" "'$bin/VXNAVIG3'; echo EXITED:\$?" || fail "tmux did not start"
}

# Deletes the second navaid of the navaid screen (BAKERSF INTL, in no demo trip) and leaves for
# the master menu (X saves).
delete_unused_and_leave() {
  ts_wait "$name" "$navaid_prompt" 24 || fail "no navaid screen"
  ts_send "$name" Down
  ts_send "$name" d
  ts_wait "$name" "Do you wish to delete ALL data" 20 || fail "D asked nothing"
  ts_send "$name" y
  ts_wait "$name" "$navaid_prompt" 24 || fail "no navaid screen after the delete"
  ts_wait "$name" " BAKERSFIELD  KBFL" 5 || fail "BAKERSF INTL was not the one deleted"
  ts_send "$name" x
}

copy_demo() {
  local to=$1
  mkdir -p "$to" && cp "$share/VXSETUP3.CTL" "$share/DEMO.NAV" "$share/DEMO.TRP" "$to"/ &&
    chmod u+w "$to"/* || fail "cannot copy the demo files"
}

files_part() {
  # Read-only: the written answer, and Esc ends the program with nothing replaced.
  copy_demo "$dir/plain"
  cp "$dir/plain/DEMO.NAV" "$dir/old.nav"
  chmod 0444 "$dir/plain/DEMO.NAV"
  start_navig "$dir/plain" N
  delete_unused_and_leave
  ts_wait "$name" "Disk write protected-don't use original!" 25 || fail "no write-protected answer"
  ts_wait "$name" "Press the Esc key to return to DOS." 14 || fail "no Esc prompt"
  ts_send "$name" Escape
  ts_wait "$name" "EXITED:" || fail "Esc did not end the program"
  cmp -s "$dir/plain/DEMO.NAV" "$dir/old.nav" || fail "the read-only navaid file was changed"
  [[ $(stat -c %a "$dir/plain/DEMO.NAV") == 444 ]] || fail "the read-only file lost its mode"
  [[ -z $(find "$dir/plain" -name '*$') ]] || fail "a new file was left beside the navaid file"

  # A link: it stays a link; the file it leads to gets the new data and keeps its mode.
  copy_demo "$dir/linked"
  mkdir "$dir/elsewhere"
  mv "$dir/linked/DEMO.NAV" "$dir/elsewhere/pilot.nav"
  chmod 0640 "$dir/elsewhere/pilot.nav"
  ln -s ../elsewhere/pilot.nav "$dir/linked/DEMO.NAV"
  local before
  before=$(navaid_count "$dir/elsewhere/pilot.nav")
  start_navig "$dir/linked" N
  delete_unused_and_leave
  ts_wait "$name" "$menu_prompt" 24 || fail "the save did not get to the master menu"
  [[ -L $dir/linked/DEMO.NAV ]] || fail "DEMO.NAV is no longer a link"
  [[ $(navaid_count "$dir/elsewhere/pilot.nav") == $((before - 1)) ]] ||
    fail "the file the link leads to does not hold the save"
  [[ $(stat -c %a "$dir/elsewhere/pilot.nav") == 640 ]] || fail "the saved file lost its mode"
  [[ -z $(find "$dir/linked" "$dir/elsewhere" -name '*$') ]] || fail "a new file was left behind"
  echo "PASS: read-only and linked navaid files"
}

full_disk_part() {
  local disk="$dir/disk"
  mkdir "$disk"
  if [[ $(id -u) != 0 ]] || ! mount -t tmpfs -o size=96k tmpfs "$disk" 2>/dev/null; then
    echo "SKIP: a small file system of its own needs root and mount"
    exit 77
  fi
  trap 'ts_kill "$name"; umount "$disk"; rm -rf "$dir"' EXIT
  copy_demo "$disk/work"
  cp "$disk/work/DEMO.NAV" "$dir/old.nav"
  # 16 KB left: less than the 40 KB copy of the navaid file that a save writes.
  local avail
  avail=$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')
  head -c $((avail - 16384)) /dev/zero >"$disk/filler" 2>/dev/null

  start_navig "$disk/work" N
  delete_unused_and_leave
  ts_wait "$name" "Data disk is full!" 25 || fail "no full-disk answer"
  ts_wait "$name" "Press Enter to continue, or Esc to return to DOS." 24 || fail "no way to go on"
  cmp -s "$disk/work/DEMO.NAV" "$dir/old.nav" || fail "the navaid file changed on the full disk"
  [[ -z $(find "$disk/work" -name '*$') ]] || fail "the new file was left on the full disk"
  # The pilot makes room and goes on: the deletion typed before is saved.
  rm "$disk/filler"
  ts_send "$name" Enter
  ts_wait "$name" "$menu_prompt" 24 || fail "Enter after making room did not save"
  [[ $(navaid_count "$disk/work/DEMO.NAV") == $(($(navaid_count "$dir/old.nav") - 1)) ]] ||
    fail "the navaid file does not hold the deletion"
  [[ -z $(find "$disk/work" -name '*$') ]] || fail "a new file was left beside the navaid file"

  # Not a byte free: another trip shown and nothing changed, X still records it in the header.
  cat /dev/zero >"$disk/filler" 2>/dev/null
  start_navig "$disk/work" T
  ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
  ts_send "$name" NPage
  ts_wait "$name" " LOS ANGELES  KLAX" 3 || fail "PgDn did not show trip 2"
  ts_send "$name" x
  ts_wait "$name" "$menu_prompt" 24 || fail "X on the full disk did not get to the master menu"
  [[ $(od -An -tu2 -j12 -N2 "$disk/work/DEMO.TRP" | tr -d ' ') == 1 ]] ||
    fail "the trip file's header does not name trip 2"
  echo "PASS: saves on a full disk"
}

case $part in
  files) files_part ;;
  full-disk) full_disk_part ;;
  *) fail "unknown part $part" ;;
esac
echo "PASS: terminal_saves_$part"
