// Prints the mutual events the program finds over a span of months, for the
// comparison with an independent computation.
//
// Usage: mutual_dump FIRST LAST    (months as YYYY-MM, Universal Time; the
//                                   span runs from FIRST's first day, 0h, to
//                                   the first day after LAST)
// Output: CSV with a header line, one event a row, in time order of mid:
//   code         as observers write it, "2O1", "3E1"
//   kind         occultation or eclipse
//   type         P, A, T or Q (penumbral only)
//   start_jd, mid_jd, end_jd, umbra_start_jd, umbra_end_jd
//                Julian Days UT with nine decimals (the program rounds them to
//                the whole second); the umbra's are empty where there is none
//   magnitude    fraction of the target's diameter covered at mid
//   flux_drop    fraction of the target's light lost at mid
//   separation_km  at mid: between the centres as seen, or from the shadow's axis
//   visible, actor_on_disc, target_on_disc   yes or no

#include <cstdio>
#include <string>

#include "events/mutual_events.h"

namespace {

bool ReadMonth(const char* text, int& year, int& month) {
  return std::sscanf(text, "%d-%d", &year, &month) == 2 && month >= 1 && month <= 12;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string JulianDayText(const std::optional<double>& julianDay) {
  if (!julianDay) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.9f", *julianDay);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int firstYear = 0, firstMonth = 0, lastYear = 0, lastMonth = 0;
  if (argc != 3 || !ReadMonth(argv[1], firstYear, firstMonth) ||
      !ReadMonth(argv[2], lastYear, lastMonth)) {
    std::fprintf(stderr, "usage: mutual_dump YYYY-MM YYYY-MM\n");
    return 2;
  }
  std::printf(
      "code,kind,type,start_jd,mid_jd,end_jd,umbra_start_jd,umbra_end_jd,magnitude,flux_drop,"
      "separation_km,visible,actor_on_disc,target_on_disc\n");
  static const char kTypes[] = {'P', 'A', 'T', 'Q'};
  // Month by month, so that a span of centuries needs no more memory than a
  // month: each month's events are those whose mid falls in it.
  for (int year = firstYear, month = firstMonth;
       year < lastYear || (year == lastYear && month <= lastMonth);
       month = month == 12 ? 1 : month + 1, year += month == 1 ? 1 : 0) {
    for (const events::MutualEvent& e :
         events::FindMutualEvents(events::LocalMonth(year, month, ephemeris::TimeZone()))) {
      std::printf("%s,%s,%c,%.9f,%.9f,%.9f,%s,%s,%.6f,%.6f,%.3f,%s,%s,%s\n", e.Code().c_str(),
                  e.Kind == events::MutualKind::Occultation ? "occultation" : "eclipse",
                  kTypes[static_cast<int>(e.Type)], e.Start, e.Mid, e.End,
                  JulianDayText(e.UmbraStart).c_str(), JulianDayText(e.UmbraEnd).c_str(),
                  e.Magnitude, e.FluxDrop, e.Separation, YesNo(e.Visible), YesNo(e.ActorOnDisc),
                  YesNo(e.TargetOnDisc));
    }
  }
  return 0;
}
