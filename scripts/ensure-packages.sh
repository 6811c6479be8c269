# Installs the Debian packages named as arguments that are not installed yet,
# saying what it installs. Sourced by ./run, ./test and ./bench.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs (tzdata: the time zones' files
# the program reads for a site's zone; qt6-svg-dev: the eyepiece picture
# written as SVG; ninja-build: a build keeps both cores
# busy across the libraries' boundaries, where make waits for each library).
BUILD_PACKAGES=(cmake ninja-build g++ make qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  liberfa-dev libical-dev pkg-config fonts-dejavu-core fonts-liberation desktop-file-utils appstream tzdata)

# What tools/accuracy/compare needs besides the build: Node.js to run the
# reference and npm to fetch Astronomy Engine (when node and npm are not there
# already, from another source), and the Swiss Ephemeris library and files for
# the reference's planets (JPL DE431).
ACCURACY_PACKAGES=(nodejs npm libswe-dev swe-basic-data swe-standard-data)

# What scripts/package needs to build the Debian package and check it:
# dpkg-shlibdeps finds its dependencies, lintian checks it.
PACKAGE_PACKAGES=(dpkg-dev lintian file)

# What the end-to-end tests need to drive the program in a real X window and
# to read it as a screen reader does (AT-SPI over a private D-Bus session).
WINDOW_TEST_PACKAGES=(xvfb xauth xdotool imagemagick openbox xclip
  python3-pyatspi at-spi2-core dbus-daemon)

# The calendar program the iCalendar export is imported into in its test.
CALENDAR_TEST_PACKAGES=(khal)

# strace: the test that the commands which only print open no Qt library.
COMMAND_TEST_PACKAGES=(strace)

# configure DIR [CMAKE OPTION]...
# A new build folder gets Ninja; one made earlier keeps its generator, which
# CMake cannot change in place.
configure() {
  local dir=$1
  shift
  local generator=()
  [ -e "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure_and_build() {
  configure "$@"
  cmake --build "$1" -j "$(nproc)"
}
