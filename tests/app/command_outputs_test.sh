#!/usr/bin/env bash
# Every command's output, standard error and status, byte for byte, against
# those the program printed before its command line was rebuilt: one case a
# line in command_outputs/cases.txt, "HOME KIND|ARGUMENTS", the expected files
# numbered by line. The settings a case starts from:
#   clean     no settings at all
#   sydney    a saved site at Sydney with its zone and a Red Spot
#   badsite   a saved site whose latitude is out of range
#   badzone   a saved site whose zone the system does not know
#   minusone  no site; the Options' zone GMT-1 in user.dat
# Usage: command_outputs_test.sh PROGRAM CASES_FOLDER [--record]
set -uo pipefail

program=$(readlink -f "$1")
cases=$(readlink -f "$2")
record=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

settle() {
  local kind=$1 config=$2
  mkdir -p "$config/sarvendo"
  case $kind in
    clean) ;;
    sydney)
      printf '%s\n' 'name=Sydney Observatory' latitude=-33.859 longitude=151.204 height=45 \
        zone=Australia/Sydney grs_longitude=62.5 grs_date=2026-11-05 grs_drift=-1.75 \
        >"$config/sarvendo/site.ini" ;;
    badsite) printf 'name=Nowhere\nlatitude=152.52\nlongitude=13.40\n' >"$config/sarvendo/site.ini" ;;
    badzone)
      printf 'name=Berlin\nlatitude=52.52\nlongitude=13.40\nzone=Mars/Olympus\n' \
        >"$config/sarvendo/site.ini" ;;
    minusone) { head -c 18 /dev/zero; printf '\377\377'; } >"$config/sarvendo/user.dat" ;;
    *) echo "unknown settings $kind"; return 1 ;;
  esac
}

failures=0
number=0
while IFS='|' read -r kind arguments; do
  number=$((number + 1))
  run="$work/$number"
  mkdir -p "$run/home"
  settle "$kind" "$run/config" || exit 1
  # shellcheck disable=SC2086 # the arguments are split as the shell would
  env -i HOME="$run/home" XDG_CONFIG_HOME="$run/config" PATH=/usr/bin:/bin TZ=UTC \
    "$program" $arguments >"$run/out" 2>"$run/err"
  echo $? >"$run/status"
  # Messages may name the settings' folder, which differs from run to run;
  # a calendar is stamped with the moment it was made.
  sed -i "s|$run|RUN|g" "$run/err"
  sed -i 's/^DTSTAMP:.*/DTSTAMP:(now)/' "$run/out"
  expected="$cases/$(printf '%02d' "$number")"
  if [ "$record" = --record ]; then
    for part in out err status; do cp "$run/$part" "$expected.$part"; done
    continue
  fi
  for part in out err status; do
    if ! cmp -s "$run/$part" "$expected.$part"; then
      echo "FAIL case $number ($kind: $arguments): $part differs"
      diff "$expected.$part" "$run/$part" | head -5
      failures=$((failures + 1))
    fi
  done
done <"$cases/cases.txt"

[ "$failures" -eq 0 ] && echo "all $number cases as before"
exit $((failures > 0))
