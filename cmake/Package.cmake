# The Debian package: `cpack -G DEB` in a build folder (scripts/package makes
# one) writes sarvendo_VERSION_ARCH.deb from the install rules. Its version is
# the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sarvendo)
set(CPACK_PACKAGE_VENDOR "The Sarvendo developers")
set(CPACK_PACKAGE_CONTACT "Sarvendo maintainers <maintainers@users.noreply.c-seed-0da1e5c1.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "where Jupiter's four large moons stand, and their events")
# One string, lines ended by hand: CPack indents them for the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Sarvendo is a desktop program for observers of Jupiter. For a typed date\n"
    "and time it draws where Io, Europa, Ganymede and Callisto stand beside\n"
    "the planet, with Jupiter's data for that instant, hour steps and a\n"
    "monthly chart. It lists the month's moon events, the Great Red Spot's\n"
    "transits and the moons' mutual events with their light curves, tells\n"
    "which can be seen from the observer's site, and draws the night. A\n"
    "command line prints the same events as CSV or as a calendar. It works\n"
    "for the years 1000 to 2400 without a network.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the windows are laid out and drawn with; libical, opened only when
# a calendar is written, which the libraries' scan cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ${SARVENDO_LIBICAL_PACKAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
