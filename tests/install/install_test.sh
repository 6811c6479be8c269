#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets:
#  - the program, the launcher, the AppStream metadata and the icons are there,
#    and the launcher and the metadata pass desktop-file-validate and
#    appstreamcli (strict, no network);
#  - every PNG icon is a PNG of its folder's size;
#  - the manual page is installed, renders without warnings, and names every
#    option of the installed program's --help and the CSV header it prints;
#  - the installed program, started headless, hands over to the windowed
#    program in libexec/sarvendo, which creates its empty user.dat beside
#    bin/sarvendo when that folder is writable (not beside itself), and in
#    $XDG_CONFIG_HOME/sarvendo when the prefix is read-only, and nowhere else.
#
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail

build=$1
id=io.github.sarvendo.Sarvendo
sizes=(16 32 48 64 128 256)

work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# --- What is installed, and the validators.
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[ -x "$prefix/bin/sarvendo" ] || fail "bin/sarvendo is missing or not executable"
window=$prefix/libexec/sarvendo/sarvendo-window
[ -x "$window" ] || fail "libexec/sarvendo/sarvendo-window is missing or not executable"
for file in "$desktop" "$metainfo" "$svg"; do
  [ -s "$file" ] || fail "${file#"$prefix"/} is missing or empty"
done

if ! report=$(desktop-file-validate "$desktop" 2>&1) || grep -Eq 'error|warning' <<<"$report"; then
  fail "desktop-file-validate: $report"
fi
[ -n "$report" ] && echo "desktop-file-validate: $report"
grep -qx "Exec=sarvendo" "$desktop" || fail "the launcher does not start bin/sarvendo"
grep -qx "Icon=$id" "$desktop" || fail "the launcher does not name the icon $id"

appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
# The tree check also finds the launcher that the metadata names.
appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"

grep -q '<svg' "$svg" || fail "the scalable icon is no SVG"

# Width and height from a PNG's header chunk, which must come first.
png_size() {
  local bytes
  read -r -a bytes < <(od -An -v -tu1 -N24 "$1" | tr -s ' \n' '  ')
  [ "${#bytes[@]}" -eq 24 ] || return 1
  [ "${bytes[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || return 1
  [ "${bytes[*]:12:4}" = "73 72 68 82" ] || return 1  # IHDR
  local w=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  local h=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  echo "${w}x${h}"
}
for size in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  got=$(png_size "$png") || fail "${size}x${size} icon is not a PNG"
  [ "$got" = "${size}x${size}" ] || fail "${size}x${size} icon is $got"
done
echo "installed files, launcher, metadata and icons: ok"

# --- The manual page.
manual=$prefix/share/man/man1/sarvendo.1.gz
[ -s "$manual" ] || fail "share/man/man1/sarvendo.1.gz is missing or empty"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot render the page"
  [ -z "$warnings" ] || fail "man page warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null)
else
  text=$(gzip -dc "$manual" | sed 's/\\-/-/g')
fi
options=$("$prefix/bin/sarvendo" --help | grep -oE -- '(^|[ ,[])--?[a-z]+' | grep -oE -- '--?[a-z]+' | sort -u)
[ -n "$options" ] || fail "no options in --help"
for option in $options; do
  grep -qF -- "$option" <<<"$text" || fail "the manual does not name $option"
done
"$prefix/bin/sarvendo" --events 2016-01 --zone 0 >"$work/events.csv" || fail "--events status $?"
header=$(head -1 "$work/events.csv")
grep -qF "$header" <<<"$text" || fail "the manual does not give the CSV header $header"
for section in "EXIT STATUS" FILES ENVIRONMENT; do
  grep -q "^$section" <<<"$text" || fail "the manual has no $section"
done
echo "manual page: options $(tr '\n' ' ' <<<"$options")and the CSV header named: ok"

# --- Where the installed program keeps its setting.
home=$work/home
config=$work/config
runtime=$work/runtime
mkdir -p "$home" "$config" "$runtime"
chmod 700 "$runtime"
beside=$prefix/bin/user.dat
besideWindow=$prefix/libexec/sarvendo/user.dat
inUserFolder=$config/sarvendo/user.dat

# Starts the program headless (with any command put in front of it), waits
# until a user.dat appears in either place, gives it a moment to make a
# second one if it were going to, and ends it. Fails when the program dies on
# its own or no user.dat appears within 20 s.
run_program() {
  HOME=$home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen \
    "$@" "$prefix/bin/sarvendo" >"$work/program.log" 2>&1 &
  program=$!
  local waited=0
  until [ -e "$beside" ] || [ -e "$inUserFolder" ] || [ -e "$besideWindow" ]; do
    kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended by itself"; }
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || fail "no user.dat after 20 s"
  done
  sleep 0.5
  kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended by itself"; }
  # The entry replaced itself with the windowed program.
  [ "$(readlink "/proc/$program/exe")" = "$(readlink -f "$window")" ] ||
    fail "the running program is $(readlink "/proc/$program/exe"), not $window"
  [ ! -e "$besideWindow" ] || fail "a user.dat beside the windowed program"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=
}

# Writable prefix: the file goes beside the program, as on a portable copy.
run_program
[ -f "$beside" ] || fail "with a writable folder, no user.dat beside the program"
[ ! -s "$beside" ] || fail "the first start's user.dat is not empty"
[ ! -e "$inUserFolder" ] || fail "with a writable folder, a user.dat in the user's folder too"
rm "$beside"
echo "writable prefix: empty user.dat beside the program: ok"

# Read-only prefix. Root ignores mode bits, so as root the prefix is mounted
# read-only over itself in a private mount namespace (checked by a write that
# must fail), or else the program runs as nobody on a prefix without write
# bits.
chmod -R a-w "$prefix"
if [ "$(id -u)" -ne 0 ]; then
  how="prefix without write bits"
  run_program
elif unshare --mount --propagation private sh -c \
    'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" && ! touch "$1/bin/probe" 2>/dev/null' \
    sh "$prefix" 2>/dev/null; then
  how="read-only bind mount"
  run_program unshare --mount --propagation private sh -c \
    'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" && shift && exec "$@"' sh "$prefix"
elif setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  how="prefix without write bits, program run as nobody"
  chmod 755 "$work"
  chown 65534:65534 "$home" "$config" "$runtime"
  run_program setpriv --reuid=65534 --regid=65534 --clear-groups
else
  echo "SKIP: as root, found no way to make the prefix read-only for the program"
  exit 77
fi
[ -f "$inUserFolder" ] || fail "with a read-only prefix ($how), no user.dat in \$XDG_CONFIG_HOME/sarvendo"
[ ! -s "$inUserFolder" ] || fail "the first start's user.dat is not empty"
[ ! -e "$beside" ] || fail "with a read-only prefix ($how), a user.dat beside the program"
echo "read-only prefix ($how): empty user.dat in \$XDG_CONFIG_HOME/sarvendo: ok"
