#!/usr/bin/env bash
# The built program's commands with no display: --events' CSV, header and
# status, byte for byte as earlier versions printed it without a site, the
# published predictions of 2016 January, the zone saved in user.dat (a warning
# naming the file when it is none that exists); the site typed or saved in
# site.ini (a warning for a bad one), --observable, the Red Spot, --mutual and
# --night; bad or unknown arguments (one short line, status 2, never a
# window) and the help.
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

echo "-- without a site, the CSV earlier versions printed, byte for byte"
data=$(dirname "$(readlink -f "$0")")/data
for case in "2016-01 +1 events-2016-01-gmt+1.csv" "2026-10 -5 events-2026-10-gmt-5.csv"; do
  read -r month zone file <<<"$case"
  "$program" --events "$month" --zone "$zone" >"$work/same.csv" || fail "status $?"
  cmp "$work/same.csv" "$data/$file" || fail "--events $month --zone $zone differs from $file"
  echo "ok --events $month --zone $zone as $file"
done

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

echo "-- a site typed, and one saved in site.ini beside user.dat"
"$program" --events 2016-01 --zone +1 --site 52.52,13.40,34 --grs 70 >"$work/site.csv" || fail "status $?"
[ "$(head -1 "$work/site.csv")" = "utc,local,moon,event,visible,jupiter_alt,sun_alt,observable" ] ||
  fail "header $(head -1 "$work/site.csv")"
awk -F, 'NR > 1 && NF != 8 { exit 1 }' "$work/site.csv" || fail "a row without the three columns"
spots=$(grep -c ',GRS,grs-transit,yes,' "$work/site.csv")
[ "$spots" -ge 74 ] && [ "$spots" -le 75 ] || fail "$spots Red Spot transits in a month"
# Europa's shadow leaves the disc before dawn on the 4th, Jupiter high: seen.
grep -q '^2016-01-04T02:3.*,Europa,shadow-end,yes,[34][0-9]\.[0-9],-[0-9.]*,yes$' "$work/site.csv" ||
  fail "Europa's shadow of January 4 not observable from Berlin"
# Io's eclipse on the afternoon of the 1st: Jupiter below the horizon.
grep -q '^2016-01-01T15:38:55Z,.*,Io,eclipse-start,yes,-[0-9.]*,-[0-9.]*,no$' "$work/site.csv" ||
  fail "Io's eclipse of January 1 not below the horizon"
"$program" --events 2016-01 --zone +1 --site 52.52,13.40,34 --grs 70 --observable >"$work/seen.csv" ||
  fail "status $?"
[ "$(tail -n +2 "$work/seen.csv")" = "$(grep ',yes$' "$work/site.csv")" ] ||
  fail "--observable does not keep exactly the observable rows"
echo "ok $(($(wc -l <"$work/seen.csv") - 1)) of $(($(wc -l <"$work/site.csv") - 1)) rows observable from Berlin"

printf 'name=Berlin\nlatitude=52.52\nlongitude=13.40\nheight=34\n' >"$work/bin/site.ini"
{
  head -c 18 /dev/zero
  printf '\377\377'
} >"$work/bin/user.dat"
"$work/bin/sarvendo" --events 2016-01 --grs 70 >"$work/saved.csv" 2>"$work/err" || fail "status $?"
[ ! -s "$work/err" ] || fail "standard error: $(cat "$work/err")"
cmp -s "$work/saved.csv" "$work/site.csv" || fail "the saved site does not give the typed site's rows"
echo "ok the saved site and zone give the same rows"

printf 'name=Berlin\nlatitude=152.52\nlongitude=13.40\n' >"$work/bin/site.ini"
"$work/bin/sarvendo" --events 2016-01 >"$work/badsite.csv" 2>"$work/err" || fail "status $?"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF "$work/bin/site.ini" "$work/err" && grep -q latitude "$work/err" ||
  fail "no one line naming the bad site file and field: $(cat "$work/err")"
cmp -s "$work/badsite.csv" "$data/events-2016-01-gmt+1.csv" || fail "a bad site file did not give the rows without a site"
status=0
"$work/bin/sarvendo" --events 2016-01 --observable >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -qF "needs a site: the observing site in $work/bin/site.ini is not used" "$work/err" ||
  fail "--observable without a usable site: status $status, $(cat "$work/err")"
rm "$work/bin/site.ini"
echo "ok a bad site.ini: one line naming it and the field, then no site"

# A pipe as site.ini: named with its cause in one line, and never waited on.
mkfifo "$work/bin/site.ini"
status=0
timeout 20 "$work/bin/sarvendo" --night 2026-12-13 >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -qF "could not be read (not a regular file: $work/bin/site.ini)" "$work/err" ||
  fail "a pipe as site.ini: status $status, $(cat "$work/err")"
rm "$work/bin/site.ini"
echo "ok a pipe as site.ini: one line naming it and the cause"

echo "-- --mutual 2026-10 and --night 2026-12-13"
"$program" --mutual 2026-10 --zone 0 >"$work/mutual.csv" || fail "status $?"
[ "$(head -1 "$work/mutual.csv")" = "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,flux_drop,umbra_start,umbra_end,visible" ] ||
  fail "header $(head -1 "$work/mutual.csv")"
awk -F, 'NR > 1 && (NF != 12 || $1 !~ /^[1-4][OE][1-4]$/ || $7 !~ /^[PATQ]$/) { exit 1 }' "$work/mutual.csv" ||
  fail "a malformed mutual row"
echo "ok $(($(wc -l <"$work/mutual.csv") - 1)) mutual events in October 2026"
"$program" --night 2026-12-13 --site 52.52,13.40 --zone +1 >"$work/night.csv" || fail "status $?"
[ "$(cut -d, -f3,4 "$work/night.csv" | grep '^Sun' | tr '\n' ' ')" = \
  "Sun,set Sun,civil-dusk Sun,nautical-dusk Sun,astronomical-dusk Sun,astronomical-dawn Sun,nautical-dawn Sun,civil-dawn Sun,rise " ] ||
  fail "the Sun's night: $(cat "$work/night.csv")"
grep -q ',2026-12-13 15:5[0-5],Sun,set$' "$work/night.csv" || fail "Berlin's sunset not near 15:52: $(grep Sun,set "$work/night.csv")"
echo "ok the night at Berlin: $(grep -c Jupiter "$work/night.csv") of Jupiter's moments, sunset $(grep Sun,set "$work/night.csv" | cut -d, -f2)"

echo "-- a bad month, a bad zone, an unknown argument, --help and -h"
huge=$(head -c 100000 /dev/zero | tr '\0' 9)
for args in "--events 2016-1" "--events 2401-01" "--events 2016-01 --zone +13" "--frobnicate" \
  "foo --events 2016-01" "foo" "-platform offscreen --events 2016-01" "--events $huge" \
  "--events 2016-01 --site 91,0" "--events 2016-01 --site $huge" "--events 2016-01 --observable" \
  "--night 2026-12-13" "--night 2026-02-30 --site 1,2" "--mutual 2026-10 --grs 70" \
  "--events 2016-01 --mutual 2016-01" "-style --night 2026-12-13" "--mutual 2026-10 --min-drop 101" \
  "--mutual 2026-10 --min-drop five" "--mutual 2026-10 --min-drop" "--events 2016-01 --min-drop 5"; do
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
