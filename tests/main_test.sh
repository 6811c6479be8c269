#!/usr/bin/env bash
# The program the user types (src/main.cpp) and its hand-over to the windowed
# program:
#  - the commands that print text open no Qt library and start no other
#    program (traced with strace); the window, started through it, does open
#    Qt, so the trace would see it;
#  - the windowed program is found beside it and where the install puts it
#    (../libexec/sarvendo), replaces it in the same process with the same
#    arguments and argv[0], and keeps user.dat beside the `sarvendo` that was
#    run;
#  - without a usable windowed program: one line on standard error and the
#    shell's status for a missing (127) or unusable (126) program.
#
# Usage: main_test.sh PROGRAM WINDOW_PROGRAM
set -euo pipefail

program=$(readlink -f "$1")
window=$(readlink -f "$2")
command -v strace >/dev/null || { echo "SKIP: no strace"; exit 77; }
# LeakSanitizer cannot work in a traced process and ends it; the sanitizer
# build's leaks are looked for by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
running=
traced=
cleanup() {
  [ -n "$traced" ] && kill "$traced" 2>/dev/null
  [ -n "$running" ] && kill "$running" 2>/dev/null && wait "$running" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

# --- The commands without Qt. The entry runs beside its windowed program, so
# a hand-over would find it and show in the trace.
mkdir -p "$work/beside"
cp "$program" "$window" "$work/beside/"
entry=$work/beside/sarvendo
# arguments | status
while IFS='|' read -r arguments status; do
  read -r -a args <<<"$arguments"
  trace=$work/trace
  set +e
  strace -f -qq -e trace=openat,open,execve -o "$trace" "$entry" "${args[@]}" >"$work/out" 2>"$work/err"
  got=$?
  set -e
  [ "$got" -eq "$status" ] || fail "$arguments: status $got, expected $status: $(cat "$work/err")"
  [ -s "$work/out" ] || [ -s "$work/err" ] || fail "$arguments: printed nothing"
  # The trace saw the program's own libraries, so that an empty grep means something.
  grep -q 'libc\.so' "$trace" || fail "$arguments: the trace shows no library opened: $(head -3 "$trace")"
  if grep -q 'libQt' "$trace"; then
    fail "$arguments: opened $(grep -o '[^/"]*libQt[^"]*' "$trace" | sort -u | tr '\n' ' ')"
  fi
  # libical (and ICU under it) only for a calendar.
  case " $arguments " in
  *" ics "*) grep -q 'libical' "$trace" || fail "$arguments: wrote a calendar without opening libical" ;;
  *) grep -q 'libical\|libicu' "$trace" && fail "$arguments: opened $(grep -o '[^/"]*lib\(ical\|icu\)[^"]*' "$trace" | sort -u | tr '\n' ' ')" ;;
  esac
  execs=$(grep -c 'execve(' "$trace")
  [ "$execs" -eq 1 ] || fail "$arguments: $execs programs started: $(grep 'execve(' "$trace")"
done <<'CASES'
--help|0
--version|0
--events 2026-12 --zone 0|0
--mutual 2026-12 --zone 0|0
--night 2026-12-13 --site 52.5,13.4 --zone 0|0
--positions 2026-10-12T22:15 --zone 0 --grs 60|0
--events 2026-12 --format ics --zone 0|0
--events 2026-13|2
--bogus|2
--view 2026-12-14T21:30 --output picture.jpg|2
--view 2026-12-14T21:30 --size 99 --output picture.png|2
CASES
echo "commands: no Qt library opened, libical only for a calendar, no other program started: ok"

# --- --view through the entry: the windowed program writes the picture, PNG
# or SVG, at the size asked for, without a display; a file it cannot write is
# one line and status 1.
for file in picture.png picture.svg; do
  (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    "$entry" --view 2026-12-14T21:30 --zone 0 --zoom disc --size 321 --output "$work/$file") \
    >"$work/out" 2>"$work/err" || fail "--view $file: status $?: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "--view $file: printed on standard output"
done
size=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24)
print(d[:8] == b"\x89PNG\r\n\x1a\n", *struct.unpack(">II", d[16:24]))' "$work/picture.png")
[ "$size" = "True 321 321" ] || fail "--view PNG: $size, expected a PNG of 321 by 321"
grep -q 'viewBox="0 0 321 321"' "$work/picture.svg" || fail "--view SVG: no 321 by 321 view box"
grep -q '<title>Telescope view</title>' "$work/picture.svg" || fail "--view SVG: no title"
set +e
"$entry" --view 2026-12-14T21:30 --zone 0 --output "$work/no/such/folder/picture.png" \
  >"$work/out" 2>"$work/err"
got=$?
set -e
[ "$got" -eq 1 ] || fail "--view into a missing folder: status $got"
grep -q "^sarvendo: cannot write $work/no/such/folder/picture.png: " "$work/err" ||
  fail "--view into a missing folder: $(cat "$work/err")"
echo "--view through the entry: a PNG and an SVG of the size asked for; an unwritable file, status 1: ok"

# The window through the entry, under the same trace: Qt is opened, and by the
# windowed program.
trace=$work/window-trace
strace -f -qq -e trace=openat,open,execve -o "$trace" "$entry" >"$work/window.log" 2>&1 &
running=$!
for _ in $(seq 200); do
  grep -q 'libQt6Widgets' "$trace" 2>/dev/null && break
  kill -0 "$running" 2>/dev/null || fail "the window ended by itself: $(cat "$work/window.log")"
  sleep 0.1
done
grep -q 'libQt6Widgets' "$trace" || fail "the window opened no libQt6Widgets within 20 s"
grep -q "execve(\"$work/beside/sarvendo-window\"" "$trace" ||
  fail "the window was not started from beside the entry: $(grep 'execve(' "$trace")"
# Ends the traced window itself: strace, ended, would wait for it.
traced=$(grep -m1 -o '^[0-9]*' "$trace")
kill "$traced"
wait "$running" 2>/dev/null || true
running=
traced=
rm -f "$work/beside/user.dat"
echo "the window through the entry: opens Qt: ok"

# --- Where the windowed program is found. layout | entry | windowed program.
while IFS='|' read -r layout entryPath windowPath; do
  rm -rf "$work/layout"
  mkdir -p "$(dirname "$work/layout/$entryPath")" "$(dirname "$work/layout/$windowPath")"
  cp "$program" "$work/layout/$entryPath"
  cp "$window" "$work/layout/$windowPath"
  entryFolder=$(dirname "$work/layout/$entryPath")
  windowFolder=$(dirname "$work/layout/$windowPath")
  # argv[0] as a user's shell passes it, and a Qt option to pass on.
  (cd "$entryFolder" && exec -a sarvendo "$work/layout/$entryPath" -platform offscreen) \
    >"$work/window.log" 2>&1 &
  running=$!
  for _ in $(seq 200); do
    [ -e "$entryFolder/user.dat" ] || [ -e "$windowFolder/user.dat" ] && break
    kill -0 "$running" 2>/dev/null || fail "$layout: the window ended by itself: $(cat "$work/window.log")"
    sleep 0.1
  done
  [ "$(readlink "/proc/$running/exe")" = "$(readlink -f "$work/layout/$windowPath")" ] ||
    fail "$layout: the running program is $(readlink "/proc/$running/exe")"
  arguments=$(tr '\0' ' ' <"/proc/$running/cmdline")
  [ "$arguments" = "sarvendo -platform offscreen " ] || fail "$layout: the window's arguments are '$arguments'"
  [ -e "$entryFolder/user.dat" ] || fail "$layout: no user.dat beside the entry"
  if [ "$entryFolder" != "$windowFolder" ] && [ -e "$windowFolder/user.dat" ]; then
    fail "$layout: a user.dat beside the windowed program"
  fi
  kill "$running"
  wait "$running" 2>/dev/null || true
  running=
  echo "$layout: the window replaced the entry, with its arguments and argv[0]; user.dat beside the entry: ok"
done <<'LAYOUTS'
beside|sarvendo|sarvendo-window
installed|bin/sarvendo|libexec/sarvendo/sarvendo-window
LAYOUTS

# --- Without a usable windowed program. case | status | what the line names
mkdir -p "$work/alone"
cp "$program" "$work/alone/sarvendo"
while IFS='|' read -r case status names; do
  rm -f "$work/alone/sarvendo-window"
  if [ "$case" = "not executable" ]; then
    cp "$window" "$work/alone/sarvendo-window"
    chmod a-x "$work/alone/sarvendo-window"
  fi
  set +e
  "$work/alone/sarvendo" >"$work/out" 2>"$work/err"
  got=$?
  set -e
  [ "$got" -eq "$status" ] || fail "$case: status $got, expected $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$case: not one line: $(cat "$work/err")"
  grep -qF "$names" "$work/err" || fail "$case: the line does not name $names: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$case: printed on standard output"
  echo "$case: $(cat "$work/err") (status $got): ok"
done <<CASES
missing|127|$work/alone/sarvendo-window
not executable|126|$work/alone/sarvendo-window
CASES
