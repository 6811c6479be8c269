#!/usr/bin/env bash
# Drives the built program in a real X window, as a person would: start-up
# window, an instant typed into the boxes, Calculate, >>, the monthly chart, a
# time zone chosen in the options, Quit; then a second start with that zone.
# Usage: real_window.sh PROGRAM SCREENSHOT_CHECK
set -euo pipefail
source "$(dirname "$0")/x_session.sh"

program=$(readlink -f "$1")
check=$(readlink -f "$2")
# The program keeps user.dat beside itself: run a copy in a folder of our own.
copy_program "$program" "$work"

shoot() { sleep 0.7; import -window root "$shots/$1.png"; }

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

save_gmt_plus_1 "$work/user.dat"
od -An -tx1 "$work/user.dat" | tr -d '\n'
echo
quit_program

# Second start: GMT+1 is in effect, so 13:00 local is 12:00 UT and the strip
# and the data are those of the first run; only the hour box differs.
start_program
step "2000 1 1 13:00:00 in GMT+1, Calculate"
type_instant 2000 1 1 13 0 0
shoot_until second "$check" alike "$shots/calculated.png" "$shots/second.png" 40 30
quit_program
echo "end-to-end: all steps passed"
