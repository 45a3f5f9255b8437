#!/usr/bin/env bash
# Ends a real program with SIGKILL at every write-like call of one save and checks that each
# file on disk is then the old one byte for byte or the complete new one, and that the next
# start of the program reads it and works (a leftover "$" file beside it included).
#
# A preloaded shim (kill_shim.cpp) counts the calls that touch the watched files. A first run
# with nothing killed gives the complete new files and the number of calls; then one run per
# call k kills the program at it. Runs go in parallel, each in its own copy of the files and its
# own tmux server.
#
# Usage: crash_save.sh SAVE BIN-DIR SHARE-DIR SHIM [RUNTIME]
#   SAVE: navaid | file_size | trip | trip_header | flight_log | menu_files | menu_path |
#         planner_aircraft
#   RUNTIME: the sanitizer runtime that must precede the shim in LD_PRELOAD (sanitizer builds)
# VX_KEEP=1 keeps the runs' directories and logs for a look afterwards.
set -u

save=${1:?usage: $0 SAVE BIN-DIR SHARE-DIR SHIM [RUNTIME]}
bin=${2:?}
share=${3:?}
shim=${4:?}
runtime=${5:-}
bin=$(cd "$bin" && pwd) && share=$(cd "$share" && pwd) && shim=$(realpath "$shim") || exit 1
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/terminal/tmux_session.sh disable=SC1091
source "$here/../terminal/tmux_session.sh"
TS_TIMEOUT=20

preload="$shim"
[[ -n $runtime ]] && preload="$runtime $shim"
work=$(mktemp -d)
sessions=()
cleanup() {
  local name
  for name in "${sessions[@]}"; do ts_kill "$name"; done
  for name in "$work"/session.*; do [[ -e $name ]] && ts_kill "${name##*/session.}"; done
  [[ -n ${VX_KEEP:-} ]] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$save]: $*" >&2
  exit 1
}

# --- Files --------------------------------------------------------------------------------

put() { printf "$1" >>"$2"; }
# Writes bytes (printf escapes) at a byte offset of a file, in place.
poke() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

# PILOT.NAV: room for 31 navaids, four in use (ALPHA to DELTA); FLIGHTS.TRP: 31 empty trips.
make_small_files() {
  local dir=$1 navaid
  local nav="$dir/PILOT.NAV" trp="$dir/FLIGHTS.TRP"
  : >"$nav"
  put 'VXN3\x20\x00\x1f\x00\x04\x00' "$nav"
  head -c 22 /dev/zero >>"$nav"
  for navaid in 'ALPHA       ' 'BRAVO       ' 'CHARLIE     ' 'DELTA       '; do
    put "$navaid    " "$nav"
    put '\x00\x00\x74\x85\x00\x80\x42\x87\xe0\x01\x58\x02\x28\x23\x00\x00' "$nav"
  done
  head -c $((27 * 32)) /dev/zero >>"$nav"
  : >"$trp"
  put 'VXT3\x00\x01\x1e\x00\x1e\x00' "$trp"
  head -c $((256 - 10 + 31 * 256)) /dev/zero >>"$trp"
}

# letter DIR L: the hand-over letter a program of the system would have left for the next one.
letter() { poke "$1/VXSETUP3.CTL" 14 "$2"; }
# names DIR TRIP NAVAID: the active files (8 characters each, blank padded).
names() { poke "$1/VXSETUP3.CTL" 48 "$(printf '%-8s%-8s' "$2" "$3")"; }

# A plain run of the trip screen's F leaves the SKYROUTE.NAV of the unchanged first trip.
make_flight_log() {
  local dir=$1 name="crash-prep-$$"
  letter "$dir" T
  ts_start "$name" "$dir" "'$bin/VXNAVIG3'; echo EXITED:\$?" || fail "tmux did not start"
  sessions+=("$name")
  ts_wait "$name" "TRIP DISPLAY SCREEN - RELEASE 3.10" 1 || fail "no trip screen"
  ts_send "$name" F
  ts_wait "$name" "T=Trip screen  C=Change selected item" 24 || fail "F did not start the planner"
  ts_kill "$name"
  [[ -s $dir/SKYROUTE.NAV ]] || fail "no SKYROUTE.NAV after F"
}

# --- The saves ----------------------------------------------------------------------------
# Each save sets: program (started first), watched (the files the shim counts), files (the
# files checked afterwards), setup_masked (1: VXSETUP3.CTL compared without its hand-over
# letter, which the start check and the hand-overs rewrite), and defines drive (the keys up to
# the end of the save; stops early when the program has ended) and next_start (a plain run on
# the files a kill left).

case $save in
  navaid | file_size)
    program=VXNAVIG3
    watched='PILOT.NAV:PILOT.NA$'
    files=PILOT.NAV
    prepare() { cp "$share/VXSETUP3.CTL" "$share/VXNAVIG3.HLP" "$share/VXMMENU3.HLP" "$1"/
      make_small_files "$1"; names "$1" FLIGHTS PILOT; letter "$1" N; }
    ;;
  trip | trip_header | flight_log)
    program=VXNAVIG3
    if [[ $save != flight_log ]]; then
      watched='DEMO.TRP:DEMO.TR$'
      files=DEMO.TRP
    else
      watched='SKYROUTE.NAV:SKYROUTE.NA$'
      files=SKYROUTE.NAV
    fi
    prepare() { cp "$share"/* "$1"/; names "$1" DEMO DEMO; make_flight_log "$1"; letter "$1" T; }
    ;;
  menu_files | menu_path)
    program=VXMMENU3
    watched='VXSETUP3.CTL:VXSETUP3.CT$'
    files=VXSETUP3.CTL
    prepare() { cp "$share"/* "$1"/; make_small_files "$1"; mkdir "$1/B"
      names "$1" FLIGHTS PILOT; letter "$1" S; }
    ;;
  planner_aircraft)
    program=VXLANNR3
    watched='VXSETUP3.CTL:VXSETUP3.CT$'
    files=VXSETUP3.CTL
    prepare() { cp "$share"/* "$1"/; names "$1" DEMO DEMO; make_flight_log "$1"; letter "$1" F; }
    ;;
  *) fail "unknown save" ;;
esac

# await NAME TEXT [ROW]: 0 once TEXT shows, 2 once the program has ended, 1 at the timeout.
await() {
  local name=$1 text=$2 row=${3:-} deadline=$((SECONDS + TS_TIMEOUT)) screen
  while :; do
    screen=$(ts_capture "$name")
    if [[ -n $row ]]; then
      [[ $(sed -n "${row}p" <<<"$screen") == *"$text"* ]] && return 0
    else
      [[ $screen == *"$text"* ]] && return 0
    fi
    [[ $screen == *EXITED:* ]] && return 2
    ((SECONDS >= deadline)) && return 1
    sleep 0.05
  done
}

# step NAME TEXT ROW KEYS...: waits for TEXT and sends the keys (tmux key names); "=text" sends
# literal text. Non-zero when the program ended (or hung) first.
step() {
  local name=$1 text=$2 row=$3 key
  shift 3
  await "$name" "$text" "$row" || return 1
  for key in "$@"; do
    if [[ $key == =* ]]; then ts_type "$name" "${key#=}"; else ts_send "$name" "$key"; fi
  done
}

menu_prompt="Press appropriate key for required function."
navaid_prompt="Press appropriate key for required function:"
planner_menu="T=Trip screen  C=Change selected item"

# drive NAME: the keys of the save; 0 when the run got to the screen that follows the save.
drive() {
  local name=$1
  case $save in
    navaid)
      step "$name" "$navaid_prompt" 24 d &&
        step "$name" "Do you wish to delete ALL data" 20 y &&
        step "$name" "is   3/ 31 full" 24 x &&
        await "$name" "$menu_prompt" 24 ;;
    file_size)
      step "$name" "$navaid_prompt" 24 s &&
        step "$name" "Enter the MAXIMUM number of navaid entries:" 23 =40 Enter &&
        await "$name" "is   4/ 40 full" 24 ;;
    trip)
      step "$name" "TRIP DISPLAY SCREEN" 1 d &&
        step "$name" "Delete this waypoint" 21 y &&
        step "$name" " MONTEREY PEN KMRY" 3 x &&
        await "$name" "$menu_prompt" 24 ;;
    trip_header)
      # Another trip shown, nothing changed: X writes the header alone, in place.
      step "$name" "TRIP DISPLAY SCREEN" 1 NPage &&
        step "$name" " LOS ANGELES  KLAX" 3 x &&
        await "$name" "$menu_prompt" 24 ;;
    flight_log)
      step "$name" "TRIP DISPLAY SCREEN" 1 d &&
        step "$name" "Delete this waypoint" 21 y &&
        step "$name" " MONTEREY PEN KMRY" 3 F &&
        await "$name" "$planner_menu" 24 ;;
    menu_files)
      step "$name" "$menu_prompt" 24 c &&
        step "$name" "Enter the name of the NAVAID file" 21 =DEMO Enter &&
        step "$name" "Enter the name of the  TRIP  file" 21 =DEMO Enter &&
        step "$name" "DEMO" 15 &&
        step "$name" "$menu_prompt" 24 q &&
        await "$name" "EXITED:0" ;;
    menu_path)
      step "$name" "$menu_prompt" 24 p &&
        step "$name" "Which disk drive and/or sub-directory" 21 =B: Enter &&
        step "$name" "Enter the name of the NAVAID file" 21 =DEMO Enter &&
        step "$name" "Enter the name of the  TRIP  file" 21 =DEMO Enter &&
        step "$name" "DEMO" 15 &&
        step "$name" "$menu_prompt" 24 q &&
        await "$name" "EXITED:0" ;;
    planner_aircraft)
      # The fuel for start, taxi and take-off (the item above the departure temperature,
      # which the planner takes anew at each start).
      step "$name" "$planner_menu" 24 &&
        ts_press "$name" Up &&
        ts_send "$name" c &&
        step "$name" "Enter new value:" 23 =1.5 Enter &&
        step "$name" "take-off           1.5" 20 &&
        step "$name" "$planner_menu" 24 t &&
        step "$name" "Do you want to go back to the trip display screen" 23 y &&
        await "$name" "TRIP DISPLAY SCREEN" 1 ;;
  esac
}

# next_start DIR STATE: a plain run of the program on the files a kill left, which were found
# to be the old (STATE old) or the new ones; it must show them and work.
next_start() {
  local dir=$1 state=$2 name="crash-next-$$-${1##*/}" shown
  sessions+=("$name")
  local run=$program expect_row expect
  case $save in
    navaid)
      letter "$dir" N; run=VXNAVIG3; expect_row=24
      [[ $state == old ]] && expect="is   4/ 31 full" || expect="is   3/ 31 full" ;;
    file_size)
      letter "$dir" N; run=VXNAVIG3; expect_row=24
      [[ $state == old ]] && expect="is   4/ 31 full" || expect="is   4/ 40 full" ;;
    trip)
      letter "$dir" T; run=VXNAVIG3; expect_row=3
      [[ $state == old ]] && expect=" SAN FRANCISC KSFO" || expect=" MONTEREY PEN KMRY" ;;
    trip_header)
      letter "$dir" T; run=VXNAVIG3; expect_row=3
      [[ $state == old ]] && expect=" SAN FRANCISC KSFO" || expect=" LOS ANGELES  KLAX" ;;
    flight_log)
      letter "$dir" F; run=VXLANNR3; expect_row=24; expect=$planner_menu ;;
    planner_aircraft)
      letter "$dir" F; run=VXLANNR3; expect_row=20
      [[ $state == old ]] && expect="take-off           1.4" || expect="take-off           1.5" ;;
    menu_files | menu_path)
      letter "$dir" S; run=VXMMENU3; expect_row=13
      [[ $state == old ]] && expect="is:  PILOT" || expect="is:  DEMO" ;;
  esac
  ts_start "$name" "$dir" "'$bin/$run'; echo EXITED:\$?" || return 1
  await "$name" "$expect" "$expect_row"
  local rc=$?
  if ((rc != 0)); then
    echo "the next start of $run on the $state files did not show '$expect' on row $expect_row:"
    ts_dump "$name"
    ts_kill "$name"
    return 1
  fi
  if [[ $save == flight_log ]]; then
    # The planner read the route: A lists the altitudes for it.
    ts_send "$name" a
    if ! await "$name" "Do you wish to fly VFR" 23; then
      echo "the planner did not compute on the $state SKYROUTE.NAV:"
      ts_dump "$name"
      ts_kill "$name"
      return 1
    fi
  fi
  ts_kill "$name"
}

# state FILE: old, new or torn (compared with the copies in $work/old and $work/new).
state_of() {
  local file=$1 base=${1##*/}
  if [[ $base == VXSETUP3.CTL ]]; then
    # Equal but for the hand-over letter (column 15).
    local against
    for against in old new; do
      [[ -f $file && $(stat -c %s "$file") == $(stat -c %s "$work/$against/$base") ]] || continue
      if ! cmp -l "$file" "$work/$against/$base" 2>/dev/null | awk '$1 != 15 { bad = 1 } END { exit bad }'; then
        continue
      fi
      echo "$against"
      return
    done
    echo torn
    return
  fi
  if [[ -f $file ]] && cmp -s "$file" "$work/old/$base"; then
    echo old
  elif [[ -f $file ]] && cmp -s "$file" "$work/new/$base"; then
    echo new
  else
    echo torn
  fi
}

# kill_run K [after]: one run killed before call K (0: none), or right after it; writes its
# verdict to $work/result.ID.
kill_run() {
  local k=$1 after=${2:+1} id=$1${2:+a} file rc states=""
  local dir="$work/run$id" name="crash-$$-$save-$id"
  cp -a "$work/template" "$dir"
  : >"$work/session.$name"
  ts_start "$name" "$dir" "env LD_PRELOAD='$preload' VX_KILL_FILES='$watched' VX_KILL_AT=$k VX_KILL_AFTER=${after:-0} VX_KILL_LOG='$work/log$id' '$bin/$program'; echo \$? >'$work/status$id'; echo EXITED:\$?" || {
    echo "tmux did not start" >"$work/result.$id"
    return
  }
  {
    drive "$name"
    rc=$?
    if ((k == 0)); then
      if ((rc != 0)); then
        echo "the complete save did not get through (nothing was killed):"
        ts_dump "$name"
      fi
    else
      # The exit status from a file: on the pane a long command line may wrap "EXITED:137".
      local waited=0
      while [[ ! -s $work/status$id ]] && ((waited < TS_TIMEOUT * 20)); do
        sleep 0.05
        ((waited += 1))
      done
      if [[ $(cat "$work/status$id" 2>/dev/null) != 137 ]]; then
        echo "the program was not killed at call $k:"
        ts_dump "$name"
      elif [[ $(tail -n 1 "$work/log$id" | cut -d' ' -f1) != "$k" ]]; then
        echo "the last call counted was not call $k"
      fi
    fi
    ts_kill "$name"
    rm -f "$work/session.$name"
    if ((k > 0)); then
      for file in $files; do
        local s
        s=$(state_of "$dir/$file")
        states+=" $file:$s"
        if [[ $s == torn ]]; then
          echo "$file is neither the old nor the new file"
        else
          next_start "$dir" "$s"
        fi
      done
      echo "$states" >"$work/states.$id"
    fi
  } >"$work/result.$id" 2>&1
}

mkdir "$work/template" "$work/old" "$work/new"
prepare "$work/template"
for file in $files; do cp "$work/template/$file" "$work/old/"; done

# The complete save: its files are the new ones; it leaves nothing beside them.
kill_run 0
[[ -s $work/result.0 ]] && fail "$(cat "$work/result.0")"
for file in $files; do
  [[ -f $work/run0/$file ]] || fail "the complete save left no $file"
  cp "$work/run0/$file" "$work/new/"
  [[ $(state_of "$work/run0/$file") == new ]] || fail "$file did not change"
done
leftovers=$(find "$work/run0" -name '*$' | wc -l)
((leftovers == 0)) || fail "the complete save left a file beside the data file"
count=$(wc -l <"$work/log0")
((count >= 3)) || fail "only $count write-like calls were counted"
echo "$save: $count write-like calls on $watched"

jobs=$(nproc 2>/dev/null || echo 2)
((jobs = jobs / 2 > 8 ? 8 : (jobs / 2 < 2 ? 2 : jobs / 2)))
# Before each call, and after the last one.
runs=()
for ((k = 1; k <= count; ++k)); do runs+=("$k"); done
runs+=("$count after")
for run in "${runs[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do sleep 0.05; done
  # shellcheck disable=SC2086
  kill_run $run &
done
wait

failed=0
for run in "${runs[@]}"; do
  read -r k after <<<"$run"
  id=$k${after:+a}
  if [[ -s $work/result.$id ]]; then
    echo "--- killed ${after:-before} call $k ($(sed -n "${k}p" "$work/log0")):"
    cat "$work/result.$id"
    failed=1
  fi
done
# Both ends must have been seen: early kills leave the old files, the last one the new.
seen=$(cat "$work"/states.* 2>/dev/null)
[[ $seen == *:old* ]] || { echo "no kill left the old file"; failed=1; }
[[ $seen == *:new* ]] || { echo "no kill left the new file"; failed=1; }
((failed == 0)) || fail "see above"
old_count=$(grep -c ':old' <<<"$seen")
new_count=$(grep -c ':new' <<<"$seen")
echo "PASS: crash_$save (${#runs[@]} kills: $old_count left the old file, $new_count the new one)"
