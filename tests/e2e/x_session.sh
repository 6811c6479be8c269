# Sourced by the end-to-end scripts that drive the program in a real X window:
# re-runs the calling script under Xvfb, gives it a work folder that goes at
# the end with its own HOME and configuration folder, starts a window manager,
# and defines the helpers the scripts share.
# Usage, after `set -euo pipefail`: source "$(dirname "$0")/x_session.sh"

if [ -z "${SARVENDO_E2E_DISPLAY:-}" ]; then
  SARVENDO_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
shots="$work/shots"
mkdir -p "$shots"

openbox >/dev/null 2>&1 &
sleep 1

step() { echo "-- $*"; }
# Copies PROGRAM and the windowed program it hands over to, which lies beside
# it, into FOLDER as sarvendo: it keeps user.dat there.
copy_program() {
  cp "$1" "$2/sarvendo"
  cp "$(dirname "$1")/sarvendo-window" "$2/"
}
fail() {
  echo "FAIL $*"
  exit 1
}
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
  timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no window $1"
}
# Starts the copy of the program in the work folder as $pid, Continue, and
# waits until the frame is on screen.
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
# The time-zone bytes of a user.dat, in hex: 18 and 19, low byte first.
zone_bytes() { od -An -tx1 -j18 -N2 "$1" 2>/dev/null | tr -d ' \n'; }
# Options, GMT+1, OK; then, for up to ten seconds, until the user.dat given
# holds -1.
save_gmt_plus_1() {
  step "Options: GMT+1, OK"
  xdotool key alt+o
  sleep 1
  xdotool key Home
  for _ in $(seq 12); do xdotool key Down; done
  xdotool key Return
  for _ in $(seq 20); do [ "$(zone_bytes "$1")" = "ffff" ] && break; sleep 0.5; done
  [ "$(zone_bytes "$1")" = "ffff" ] || fail "$1 does not hold -1: $(zone_bytes "$1")"
}
# Quit, Yes; the program started as $pid must then end with status 0.
quit_program() {
  step "Quit, Yes"
  xdotool key alt+q
  sleep 1
  xdotool key alt+y
  timeout 20 tail --pid="$pid" -f /dev/null || fail "program did not end"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
  echo "ok program ended with status 0"
}
