#!/usr/bin/env bash
# Drives the built program in a real X window, as a person would: start-up
# window, an instant typed into the boxes, Calculate, >>, the monthly chart, a
# time zone chosen in the options, Quit; then a second start with that zone.
# Usage: real_window.sh PROGRAM SCREENSHOT_CHECK
set -euo pipefail

if [ -z "${SARVENDO_E2E_DISPLAY:-}" ]; then
  SARVENDO_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

program=$(readlink -f "$1")
check=$(readlink -f "$2")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# The program keeps user.dat beside itself: run a copy in a folder of our own.
cp "$program" "$work/sarvendo"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
shots="$work/shots"
mkdir -p "$shots"

openbox >/dev/null 2>&1 &
sleep 1

step() { echo "-- $*"; }
shoot() { sleep 0.7; import -window root "$shots/$1.png"; }
# Takes the screenshot NAME and runs the check on it, again and again for up
# to ten seconds while the program may still be drawing; the last try's
# verdict stands.
shoot_until() {
  local name=$1
  shift
  local try
  for try in $(seq 20); do
    import -window root "$shots/$name.png"
    if "$@" >/dev/null; then break; fi
    sleep 0.5
  done
  "$@"
}
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null
}
type_instant() {
  # The year box has the focus; each value replaces its box's text.
  local value
  for value in "$@"; do
    xdotool key ctrl+a
    xdotool type -- "$value"
    xdotool key Tab
  done
  # Back into the last box, where Enter calculates; then on to Calculate, so
  # no blinking caret is in the picture.
  xdotool key shift+Tab Return Tab
}
start_program() {
  (cd "$work" && exec ./sarvendo) &
  pid=$!
  wait_window "Sarvendo V1.6 beta"
  step "Continue"
  xdotool key Return
  sleep 1
  timeout 20 bash -c "until xdotool search --onlyvisible --name 'Sarvendo V1.6 beta' | grep -q .; do sleep 0.2; done"
  sleep 1
}
quit_program() {
  step "Quit, Yes"
  xdotool key alt+q
  sleep 1
  xdotool key alt+y
  local status=0
  timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL program did not end"; return 1; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL exit status $status"; return 1; }
  echo "ok program ended with status 0"
}

start_program
shoot empty
step "2000 1 1 12:00:00, Calculate"
type_instant 2000 1 1 12 0 0
# Jupiter's red disc, satellites I-IV in blue, green, cyan and yellow.
shoot_until calculated "$check" colours "$shots/empty.png" "$shots/calculated.png" \
  255,0,0,20 0,0,128,8 0,128,0,8 0,128,128,8 128,128,0,8

step ">>"
xdotool key Tab Tab Tab Return
# The hour box and the satellites moved.
shoot_until stepped "$check" changed "$shots/calculated.png" "$shots/stepped.png" 20
"$check" colours "$shots/empty.png" "$shots/stepped.png" 255,0,0,20 0,0,128,8 128,128,0,8

step "Monthly Chart"
xdotool key alt+m
# The four curves: I red, II green, III cyan, IV light green.
shoot_until chart "$check" colours "$shots/stepped.png" "$shots/chart.png" \
  255,0,0,300 0,128,0,300 0,128,128,300 0,255,0,300

step "Options: GMT+1, OK"
xdotool key alt+o
sleep 1
xdotool key Home
for _ in $(seq 12); do xdotool key Down; done
xdotool key Return
stored() { od -An -tx1 -j18 -N2 "$work/user.dat" 2>/dev/null | tr -d ' \n'; }
for _ in $(seq 20); do [ "$(stored)" = "ffff" ] && break; sleep 0.5; done
od -An -tx1 "$work/user.dat" | tr -d '\n'
echo
[ "$(stored)" = "ffff" ] || { echo "FAIL user.dat does not hold -1"; exit 1; }
quit_program

# Second start: GMT+1 is in effect, so 13:00 local is 12:00 UT and the strip
# and the data are those of the first run; only the hour box differs.
start_program
step "2000 1 1 13:00:00 in GMT+1, Calculate"
type_instant 2000 1 1 13 0 0
shoot_until second "$check" alike "$shots/calculated.png" "$shots/second.png" 40 30
quit_program
echo "end-to-end: all steps passed"
