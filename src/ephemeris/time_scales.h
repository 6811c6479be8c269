// Julian Days that carry their time scale: Universal Time, which follows the
// Earth's rotation and the clocks, and Terrestrial Time, the uniform time of
// the theories. Different types, so that a missing Delta T does not compile.
#pragma once

namespace ephemeris {

struct JulianDayUt {
  double Days = 0;
};

struct JulianDayTt {
  double Days = 0;
};

}  // namespace ephemeris
