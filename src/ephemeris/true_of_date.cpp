/*
 * Builds the rotation from the J2000 mean equator to the true equator of date by computing IAU
 * 2000B nutation and passing it to ERFA's precession-nutation matrix builder.
 */
#include "ephemeris/true_of_date.h"

#include <erfa.h>

namespace ephemeris {

Matrix3 TrueOfDate(JulianDayTt tt) {
  double nutationInLongitude = 0;
  double nutationInObliquity = 0;
  eraNut00b(tt.Days, 0, &nutationInLongitude, &nutationInObliquity);
  double obliquity = 0;
  double bias[3][3];
  double precession[3][3];
  double biasPrecession[3][3];
  double nutation[3][3];
  Matrix3 toDate;
  // Only the combined matrix is returned; the obliquity and partial matrices are discarded.
  eraPn06(tt.Days, 0, nutationInLongitude, nutationInObliquity, &obliquity, bias, precession,
          biasPrecession, nutation, toDate.M);
  return toDate;
}

}  // namespace ephemeris
