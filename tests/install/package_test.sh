#!/usr/bin/env bash
# Builds the Debian package from the build folder, as scripts/package does
# from its own, and checks what a user installs:
#  - it is named sarvendo_VERSION_ARCH.deb with the project's version, in
#    section science, with dependencies found by dpkg-shlibdeps;
#  - it holds the program and the windowed program it starts, the launcher,
#    the icons, the metadata, the manual page, the changelog and the
#    copyright file;
#  - lintian finds no error in it;
#  - the program unpacked from it prints its version and a month's events.
#
# Usage: package_test.sh BUILD_FOLDER VERSION
set -euo pipefail

build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$work/out/sarvendo_${version}_$arch.deb
[ -f "$deb" ] || fail "no sarvendo_${version}_$arch.deb; cpack wrote: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sarvendo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Section)" = science ] || fail "Section is $(field Section)"
depends=$(field Depends)
for library in libqt6widgets6 libc6 liberfa1 libical3; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/sarvendo ./usr/libexec/sarvendo/sarvendo-window \
  ./usr/share/applications/io.github.sarvendo.Sarvendo.desktop \
  ./usr/share/metainfo/io.github.sarvendo.Sarvendo.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/io.github.sarvendo.Sarvendo.svg \
  ./usr/share/icons/hicolor/48x48/apps/io.github.sarvendo.Sarvendo.png \
  ./usr/share/man/man1/sarvendo.1.gz \
  ./usr/share/doc/sarvendo/changelog.gz \
  ./usr/share/doc/sarvendo/copyright; do
  grep -qx -- "$path" <<<"$contents" || fail "the package has no $path"
done
echo "package $(basename "$deb"): fields and contents ok; Depends: $depends"

# Errors fail; the warnings and notes left are printed for the record.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
sed 's/^/lintian: /' "$work/lintian.log"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/sarvendo
home=$work/home
mkdir -p "$home"
run() { env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" PATH=/usr/bin:/bin "$program" "$@"; }
[ "$(run --version)" = "sarvendo $version" ] || fail "--version printed: $(run --version)"
run --events 2016-01 --zone 0 >"$work/events.csv" || fail "--events status $?"
[ "$(head -1 "$work/events.csv")" = "utc,local,moon,event,visible" ] || fail "--events header: $(head -1 "$work/events.csv")"
rows=$(($(wc -l <"$work/events.csv") - 1))
[ "$rows" -gt 200 ] || fail "--events printed $rows rows"
echo "unpacked program: --version and --events (${rows} rows): ok"
