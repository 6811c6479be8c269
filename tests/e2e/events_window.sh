#!/usr/bin/env bash
# The moon events in a real X window, as a person uses them: Continue, an
# instant typed and calculated, Alt+E, the first rows selected with the
# keyboard and copied with Ctrl+C, Enter on one of them; the calculation
# window then has the focus, and its boxes hold that event's local date and
# time.
# Usage: events_window.sh PROGRAM SCREENSHOT_CHECK
set -euo pipefail
source "$(dirname "$0")/x_session.sh"

program=$(readlink -f "$1")
check=$(readlink -f "$2")
copy_program "$program" "$work"

# The clipboard once it differs from what it held before, for up to ten seconds.
clipboard_after() {
  local before=$1 text try
  for try in $(seq 20); do
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$text" != "$before" ] && break
    sleep 0.5
  done
  printf '%s' "$text"
}

start_program

step "2016 1 2 12:00:00 in GMT, Calculate"
type_instant 2016 1 2 12 0 0
sleep 1
import -window root "$shots/calculated.png"

step "Alt+E: the Moon Events window"
xdotool key alt+e
shoot_until events "$check" changed "$shots/calculated.png" "$shots/events.png" 20000

step "Down, Shift+Down, Ctrl+C"
echo -n "nothing yet" | xclip -selection clipboard
xdotool key Down shift+Down ctrl+c
copied=$(clipboard_after "nothing yet")
printf '%s\n' "$copied"
row='2016-01-0[1-9]	[0-2][0-9]:[0-5][0-9]	(I|II|III|IV) [A-Za-z]+	[A-Za-z]+: [a-z ]+	[a-z :A-Z'"'"']*'
[ "$(printf '%s\n' "$copied" | grep -cE "^$row\$")" -eq 2 ] ||
  fail "not two tab-separated rows of January's events"

step "Enter on the second row"
xdotool key Return
shoot_until jumped "$check" changed "$shots/events.png" "$shots/jumped.png" 20
chosen=$(printf '%s\n' "$copied" | sed -n 2p)
IFS=$'\t' read -r date time _ <<<"$chosen"

step "The boxes: the calculation window in front, each box copied"
sleep 1
# The jump leaves the focus on Calculate; Shift+Tab walks back through the
# boxes, selecting each box's text.
boxes=()
for _ in 1 2 3 4 5 6; do
  xdotool key shift+Tab
  echo -n "-" | xclip -selection clipboard
  xdotool key ctrl+c
  boxes=("$(clipboard_after "-")" "${boxes[@]}")
done
echo "boxes: ${boxes[*]}"
expected=$(date -u -d "$date $time" '+%Y %-m %-d %-H %-M 0')
[ "${boxes[*]}" = "$expected" ] || fail "boxes ${boxes[*]}, not the row's $expected"
echo "ok the boxes hold $date $time and seconds 0"

quit_program
echo "events window: all steps passed"
