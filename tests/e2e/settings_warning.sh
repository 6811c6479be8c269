#!/usr/bin/env bash
# The settings file as a person meets it, in a real X window: the program in a
# folder whose name is not UTF-8, with a user.dat holding an offset no time
# zone has. One warning at start-up, none more when the frame loads; OK in the
# options saves beside the program, not in the user's configuration folder.
# Then starts with QT_SCALE_FACTOR=-1, inf, 0.0001 and 1e6, which must neither
# crash nor leave a window too small or too large to use.
# Usage: settings_warning.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/x_session.sh"

program=$(readlink -f "$1")
folder="$work/$(printf 'latin1-\351t\351')"
mkdir -p "$folder"
copy_program "$program" "$folder"
# 18 bytes of text, then 00 80: -32768 hours.
printf 'abcdefghijklmnopqr\000\200' >"$folder/user.dat"

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# X Y WIDTH HEIGHT of the visible window named NAME.
geometry() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$X $Y $WIDTH $HEIGHT"
}

step "start with an unknown time zone in user.dat"
(cd "$folder" && exec ./sarvendo) &
pid=$!
wait_window "^Warning$"
[ "$(visible '^Warning$')" -eq 1 ] || fail "more than one warning"
step "the warning over the start-up window"
wait_window "Sarvendo V1.6 beta"
read -r wx wy ww wh <<<"$(geometry '^Warning$')"
read -r sx sy sw sh <<<"$(geometry 'Sarvendo V1.6 beta')"
echo "warning ${ww}x${wh} at ${wx},${wy}; start-up window ${sw}x${sh} at ${sx},${sy}"
cx=$((wx + ww / 2)) cy=$((wy + wh / 2))
[ "$cx" -gt "$sx" ] && [ "$cx" -lt $((sx + sw)) ] && [ "$cy" -gt "$sy" ] && [ "$cy" -lt $((sy + sh)) ] ||
  fail "the warning's centre is not over the start-up window"
step "OK on the warning"
xdotool key Return
sleep 1
[ "$(visible '^Warning$')" -eq 0 ] || fail "the warning is still there"
stored=$(zone_bytes "$folder/user.dat")
[ "$stored" = "0080" ] || fail "the file changed before OK: $stored"

step "Continue"
wait_window "Sarvendo V1.6 beta"
xdotool key Return
sleep 2
[ "$(visible '^Warning$')" -eq 0 ] || fail "the frame's load warned again"

save_gmt_plus_1 "$folder/user.dat"
[ -z "$(find "$XDG_CONFIG_HOME" -name user.dat 2>/dev/null)" ] ||
  fail "a user.dat was written in the configuration folder"
echo "ok the time zone was saved beside the program, in a folder named in Latin-1"
quit_program

# Factors Qt cannot lay the windows out with (a crash, or a 3 px or 32767 px
# window deaf to Quit) are dropped: the start-up window has its usual size.
for factor in -1 inf 0.0001 1e6; do
  step "start with QT_SCALE_FACTOR=$factor"
  (cd "$folder" && QT_SCALE_FACTOR=$factor exec ./sarvendo) &
  pid=$!
  wait_window "Sarvendo V1.6 beta"
  read -r _ _ width height <<<"$(geometry 'Sarvendo V1.6 beta')"
  [ "$width" -ge 200 ] && [ "$width" -le 2000 ] && [ "$height" -ge 100 ] && [ "$height" -le 2000 ] ||
    fail "start-up window ${width}x${height} with QT_SCALE_FACTOR=$factor"
  xdotool key Return
  sleep 3
  kill -0 "$pid" 2>/dev/null || fail "the program died after Continue"
  [ "$(visible '^Warning$')" -eq 0 ] || fail "a warning although the zone is known now"
  echo "ok the program runs with QT_SCALE_FACTOR=$factor, start-up window ${width}x${height}"
  quit_program
done
echo "settings end-to-end: all steps passed"
