#!/usr/bin/env bash
# The calendar of December 2026 at Berlin (--format ics) imported into a real
# calendar program, khal, in a configuration of its own: `khal list` shows one
# entry for each passage, mutual event and Red Spot transit, at the local
# times of the Events window (the CSV's local column, GMT+1); a second import
# of a newer file with reminders updates the entries instead of doubling them.
# Skipped (77) where khal is not installed.
# Usage: calendar_khal.sh PROGRAM
set -euo pipefail

command -v khal >/dev/null || {
  echo "khal is not installed: skipped"
  exit 77
}
program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export TZ=Europe/Berlin LC_ALL=C.UTF-8
mkdir -p "$HOME" "$work/calendar"
fail() {
  echo "FAIL $*"
  exit 1
}

cat >"$work/khal.conf" <<EOF
[calendars]
[[jupiter]]
path = $work/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = Europe/Berlin
default_timezone = Europe/Berlin
[default]
default_calendar = jupiter
[sqlite]
path = $work/khal.db
EOF
khal_() { khal -c "$work/khal.conf" "$@"; }

month=(2026-12 --zone +1 --site 52.52,13.40 --grs 70,1.5,2026-12-01)
"$program" --events "${month[@]}" >"$work/events.csv" || fail "--events status $?"
"$program" --mutual "${month[@]:0:5}" >"$work/mutual.csv" || fail "--mutual status $?"
write_calendars() { # SUFFIX [OPTION]...
  local suffix=$1
  shift
  "$program" --events "${month[@]}" --format ics "$@" >"$work/events$suffix.ics" ||
    fail "--events --format ics status $?"
  "$program" --mutual "${month[@]:0:5}" --format ics "$@" >"$work/mutual$suffix.ics" ||
    fail "--mutual --format ics status $?"
}
write_calendars ""
entries=$(($(grep -c '^BEGIN:VEVENT' "$work/events.ics") + $(grep -c '^BEGIN:VEVENT' "$work/mutual.ics")))

import() { # FILE...
  local file
  for file in "$@"; do
    khal_ import --batch -a jupiter "$file" >"$work/import.out" 2>&1 ||
      fail "khal import $file: $(cat "$work/import.out")"
  done
}
# One line per entry (an entry over midnight is listed on both days).
listed() {
  khal_ list --format '{start-date} {start-time}|{end-date} {end-time}|{uid}|{title}' \
    --day-format '' 2026-12-01 2027-01-02 | grep -v '^$' | sort -u
}

echo "-- the first import"
import "$work/events.ics" "$work/mutual.ics"
listed >"$work/list"
[ "$(wc -l <"$work/list")" -eq "$entries" ] || fail "khal lists $(wc -l <"$work/list") entries, the files hold $entries"
echo "ok khal lists the $entries entries"
cut -d'|' -f1 "$work/list" | sort >"$work/starts"
cut -d'|' -f2 "$work/list" | sort >"$work/ends"

# The Events window's times: the moon events at the CSV's local minute; the
# Red Spot 50 minutes either side of its transit and a mutual event from its
# start to its end, each to the minute (the CSV's second itself rounded, a
# half minute may go either way).
local_minute() { date -d "@$(($(date -u -d "$1" +%s) + 30))" '+%Y-%m-%d %H:%M'; }
has() { grep -qxF "$2" "$work/$1"; }
passages=0
while IFS=, read -r utc local moon event _; do
  case $event in
    grs-transit)
      # 50 minutes either side; the CSV's second is itself rounded.
      transit=$(date -u -d "$utc" +%s)
      { has starts "$(local_minute "@$((transit - 3001))")" ||
        has starts "$(local_minute "@$((transit - 2999))")"; } &&
        { has ends "$(local_minute "@$((transit + 2999))")" ||
          has ends "$(local_minute "@$((transit + 3001))")"; } ||
        fail "Red Spot $local: no entry 50 minutes either side"
      ;;
    *-start)
      passages=$((passages + 1))
      has starts "$local" || fail "$moon $event at $local starts no entry"
      ;;
    *-end)
      has ends "$local" || fail "$moon $event at $local ends no entry"
      ;;
  esac
done < <(tail -n +2 "$work/events.csv")
echo "ok every contact of the $passages passages and every Red Spot transit at the window's time"
mutual=0
while IFS=, read -r code start _ end _; do
  mutual=$((mutual + 1))
  s=$(date -u -d "$start" +%s) e=$(date -u -d "$end" +%s)
  { has starts "$(local_minute "@$((s - 1))")" || has starts "$(local_minute "@$((s + 1))")"; } ||
    fail "$code starting $start: no entry"
  { has ends "$(local_minute "@$((e - 1))")" || has ends "$(local_minute "@$((e + 1))")"; } ||
    fail "$code ending $end: no entry"
done < <(tail -n +2 "$work/mutual.csv")
echo "ok the $mutual mutual events from start to end"

# One entry per passage, not per contact: its title, its two local times.
want="2026-12-03 01:41|2026-12-03 02:07|mutual-eclipse-europa-callisto-20261203T0041Z@sarvendo|Europa's shadow eclipses Callisto, 18 % deep (partial, magnitude 0.11)"
grep -qxF "$want" "$work/list" || fail "no entry $want"
grep -q "|Io transits Jupiter$" "$work/list" || fail "no Io transit"
grep -q "|Io's shadow on Jupiter$" "$work/list" || fail "no shadow of Io"
grep -q "|Io eclipsed by Jupiter$" "$work/list" || fail "no eclipse of Io"
grep -q "|Io occulted by Jupiter$" "$work/list" || fail "no occultation of Io"
echo "ok titles as: $(grep -m1 '|Io transits Jupiter$' "$work/list")"
khal_ list --format '{location}' --day-format '' 2026-12-03 1d | grep -v '^$' | sort -u >"$work/locations"
[ "$(cat "$work/locations")" = "52.52° N, 13.40° E" ] || fail "locations $(cat "$work/locations")"
echo "ok the site as the location"

echo "-- a newer file with reminders imported over it"
sleep 1 # a later DTSTAMP
write_calendars -newer --remind
cmp -s "$work/events.ics" "$work/events-newer.ics" && fail "the newer file is the same"
import "$work/events-newer.ics" "$work/mutual-newer.ics"
listed >"$work/list-newer"
[ "$(wc -l <"$work/list-newer")" -eq "$entries" ] || fail "after the second import khal lists $(wc -l <"$work/list-newer") entries, not $entries"
cmp "$work/list" "$work/list-newer" || fail "the second import changed the list"
alarms=$(grep -l '^BEGIN:VALARM' "$work/calendar"/*.ics | wc -l)
[ "$alarms" -eq "$entries" ] || fail "$alarms of the $entries entries have the reminder"
echo "ok still $entries entries, now each with its reminder"
