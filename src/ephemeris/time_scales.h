// Julian Days that carry their time scale: Universal Time, which follows the
// Earth's rotation and the clocks, and Terrestrial Time, the uniform time of
// the theories. Different types, so that a missing Delta T does not compile.
#pragma once

namespace ephemeris {

// An instant moves by a number of days; two instants of one scale are days
// apart. Instants of different scales neither compare nor subtract.
struct JulianDayUt {
  double Days = 0;
  friend auto operator<=>(JulianDayUt, JulianDayUt) = default;
  friend JulianDayUt operator+(JulianDayUt t, double days) { return {t.Days + days}; }
  friend JulianDayUt operator-(JulianDayUt t, double days) { return {t.Days - days}; }
  friend double operator-(JulianDayUt a, JulianDayUt b) { return a.Days - b.Days; }
};

struct JulianDayTt {
  double Days = 0;
  friend auto operator<=>(JulianDayTt, JulianDayTt) = default;
  friend JulianDayTt operator+(JulianDayTt t, double days) { return {t.Days + days}; }
  friend JulianDayTt operator-(JulianDayTt t, double days) { return {t.Days - days}; }
  friend double operator-(JulianDayTt a, JulianDayTt b) { return a.Days - b.Days; }
};

// A reading of the local clocks counted as a Julian Day: no time scale, the
// zone's offset from UT at that moment added (see TimeZone).
struct JulianDayLocal {
  double Days = 0;
};

}  // namespace ephemeris
