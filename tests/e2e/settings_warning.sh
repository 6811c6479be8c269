#!/usr/bin/env bash
# The settings file as a person meets it, in a real X window: the program in a
# folder whose name is not UTF-8, with a user.dat holding an offset no time
# zone has. One warning at start-up, none more when the frame loads; OK in the
# options saves beside the program, not in the user's configuration folder.
# Then a start with QT_SCALE_FACTOR=-1, which must not crash.
# Usage: settings_warning.sh PROGRAM
set -euo pipefail

if [ -z "${SARVENDO_E2E_DISPLAY:-}" ]; then
  SARVENDO_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
folder="$work/$(printf 'latin1-\351t\351')"
mkdir -p "$folder"
cp "$program" "$folder/sarvendo"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
# 18 bytes of text, then 00 80: -32768 hours.
printf 'abcdefghijklmnopqr\000\200' >"$folder/user.dat"

openbox >/dev/null 2>&1 &
sleep 1

step() { echo "-- $*"; }
fail() {
  echo "FAIL $*"
  exit 1
}
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no window $1"
}
stored() { od -An -tx1 -j18 -N2 "$folder/user.dat" | tr -d ' \n'; }
quit_program() {
  step "Quit, Yes"
  xdotool key alt+q
  sleep 1
  xdotool key alt+y
  timeout 20 tail --pid="$pid" -f /dev/null || fail "program did not end"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}

step "start with an unknown time zone in user.dat"
(cd "$folder" && exec ./sarvendo) &
pid=$!
wait_window "^Warning$"
[ "$(visible '^Warning$')" -eq 1 ] || fail "more than one warning"
step "OK on the warning"
xdotool key Return
sleep 1
[ "$(visible '^Warning$')" -eq 0 ] || fail "the warning is still there"
[ "$(stored)" = "0080" ] || fail "the file changed before OK: $(stored)"

step "Continue"
wait_window "Sarvendo V1.6 beta"
xdotool key Return
sleep 2
[ "$(visible '^Warning$')" -eq 0 ] || fail "the frame's load warned again"

step "Options: GMT+1, OK"
xdotool key alt+o
sleep 1
xdotool key Home
for _ in $(seq 12); do xdotool key Down; done
xdotool key Return
for _ in $(seq 20); do [ "$(stored)" = "ffff" ] && break; sleep 0.5; done
[ "$(stored)" = "ffff" ] || fail "user.dat beside the program does not hold -1: $(stored)"
[ -z "$(find "$XDG_CONFIG_HOME" -name user.dat 2>/dev/null)" ] ||
  fail "a user.dat was written in the configuration folder"
echo "ok the time zone was saved beside the program, in a folder named in Latin-1"
quit_program

step "start with QT_SCALE_FACTOR=-1"
(cd "$folder" && QT_SCALE_FACTOR=-1 exec ./sarvendo) &
pid=$!
wait_window "Sarvendo V1.6 beta"
xdotool key Return
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program died after Continue"
[ "$(visible '^Warning$')" -eq 0 ] || fail "a warning although the zone is known now"
echo "ok the program runs with QT_SCALE_FACTOR=-1"
quit_program
echo "settings end-to-end: all steps passed"
