#!/usr/bin/env bash
# The built program's --events command with no display: the CSV's header and
# status, the published predictions of 2016 January, the zone saved in
# user.dat (a warning naming the file when it is none that exists), bad or
# unknown arguments (one short line, status 2, never a window) and the help.
# Usage: events_command.sh PROGRAM
set -euo pipefail

program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
fail() {
  echo "FAIL $*"
  exit 1
}
seconds() { date -u -d "$1" +%s; }

echo "-- --events 2016-01 --zone 0"
status=0
"$program" --events 2016-01 --zone 0 >"$work/utc.csv" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "standard error: $(cat "$work/err")"
[ "$(head -1 "$work/utc.csv")" = "utc,local,moon,event,visible" ] || fail "header $(head -1 "$work/utc.csv")"
echo "ok $(($(wc -l <"$work/utc.csv") - 1)) events"

# IMCCE's predictions as printed for observers, UT to the minute. Within 1.5
# minutes: the half minute of their rounding and a minute for the theories.
while read -r when moon event; do
  want=$(seconds "$when")
  best=""
  while IFS=, read -r utc _ _ _ _; do
    diff=$(($(seconds "$utc") - want))
    diff=${diff#-}
    if [ -z "$best" ] || [ "$diff" -lt "$best" ]; then best=$diff found=$utc; fi
  done < <(awk -F, -v moon="$moon" -v event="$event" '$3 == moon && $4 == event' "$work/utc.csv")
  [ -n "$best" ] || fail "no $moon $event at all"
  [ "$best" -le 90 ] || fail "$moon $event published $when, nearest $found ($best s)"
  echo "ok $moon $event published $when UT, computed $found"
done <<'PUBLISHED'
2016-01-01T15:39Z Io eclipse-start
2016-01-01T19:06Z Io occultation-end
2016-01-01T19:06Z Ganymede occultation-start
2016-01-02T11:32Z Callisto eclipse-start
2016-01-02T13:01Z Io shadow-start
2016-01-02T14:10Z Io transit-start
2016-01-02T15:16Z Io shadow-end
2016-01-04T02:10Z Europa transit-start
2016-01-04T02:37Z Europa shadow-end
PUBLISHED

echo "-- --events 2016-01 with GMT+1 saved in user.dat"
# A copy of the program beside its own user.dat: 18 zero bytes, then -1.
mkdir "$work/bin"
cp "$program" "$work/bin/sarvendo"
{
  head -c 18 /dev/zero
  printf '\377\377'
} >"$work/bin/user.dat"
"$work/bin/sarvendo" --events 2016-01 >"$work/berlin.csv" || fail "status $?"
first=$(sed -n 2p "$work/berlin.csv" | cut -d, -f1)
[ "$(seconds "$first")" -ge "$(seconds 2015-12-31T23:00Z)" ] || fail "first event $first before the local month"
sed -n '2,6p' "$work/berlin.csv" | while IFS=, read -r utc local _; do
  # One hour ahead of UT, rounded to the minute.
  expected=$(date -u -d "@$(($(seconds "$utc") + 3600 + 30))" '+%Y-%m-%d %H:%M')
  [ "$local" = "$expected" ] || fail "$utc shown as $local, not $expected"
done
echo "ok local times an hour ahead of UT"

echo "-- --events 2016-01 with an offset no time zone has in user.dat"
# -32768 (00 80): GMT is used, and standard error says why.
{
  head -c 18 /dev/zero
  printf '\000\200'
} >"$work/bin/user.dat"
"$work/bin/sarvendo" --events 2016-01 >"$work/unknown.csv" 2>"$work/err" || fail "status $?"
cmp -s "$work/unknown.csv" "$work/utc.csv" || fail "an unknown zone did not print the GMT list"
grep -qF "the settings file $work/bin/user.dat holds an unknown time zone" "$work/err" ||
  fail "no word of the unknown zone in $work/bin/user.dat: $(cat "$work/err")"
echo "ok an unknown zone is GMT, with a line on standard error"

echo "-- a bad month, a bad zone, an unknown argument, --help and -h"
huge=$(head -c 100000 /dev/zero | tr '\0' 9)
for args in "--events 2016-1" "--events 2401-01" "--events 2016-01 --zone +13" "--frobnicate" \
  "foo --events 2016-01" "foo" "-platform offscreen --events 2016-01" "--events $huge"; do
  status=0
  # shellcheck disable=SC2086
  "$program" $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "$args: status $status"
  [ ! -s "$work/out" ] || fail "$args: standard output $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$args: not one line: $(cat "$work/err")"
  [ "$(wc -c <"$work/err")" -lt 200 ] || fail "${args:0:40}...: $(wc -c <"$work/err") bytes echoed"
  echo "ok ${args:0:50}: $(cat "$work/err")"
done
for help in --help -h; do
  "$program" "$help" >"$work/out" || fail "$help status $?"
  grep -q -- "--events YYYY-MM" "$work/out" && grep -q -- "--zone" "$work/out" || fail "$help: $(cat "$work/out")"
done
echo "ok --help and -h"
echo "events command: all steps passed"
