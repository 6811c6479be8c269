// Prints, for each instant read from standard input, the values the
// calculation window shows, at full precision, for the accuracy comparison.
//
// Input: one instant a line, "YEAR MONTH DAY HOUR MINUTE SECOND" (Universal
// Time, typed as into the date boxes with time zone 0).
// Output: a tab-separated table with a header line; a rejected instant is
// reported on standard error and ends the run with status 1.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/calculation.h"

int main() {
  std::printf(
      "julian_day\tx1\tx2\tx3\tx4\ty1\ty2\ty3\ty4\tright_ascension_h\tdeclination_deg\t"
      "distance_series_au\tdistance_label_au\tphase_deg\tsystem_i_deg\tsystem_ii_deg\t"
      "light_time_min\n");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    app::ObservationTexts texts;
    fields >> texts.Year >> texts.Month >> texts.Day >> texts.Hour >> texts.Minute >> texts.Second;
    app::Module1 state;  // time zone 0: the instant is Universal Time
    const app::CalculationResult result = app::Calculate(texts, state);
    if (!result.Instant.Accepted()) {
      std::fprintf(stderr, "accuracy_dump: rejected \"%s\": %s\n", line.c_str(),
                   result.Instant.Rejected->Message.c_str());
      return 1;
    }
    std::printf("%.6f", result.Instant.JulianDay);
    for (double x : result.Moons.X) std::printf("\t%.6f", x);
    for (double y : result.Moons.Y) std::printf("\t%.6f", y);
    const classic::GeocentricPlace& place = result.Sky.Place;
    const classic::JupiterData& data = result.Data;
    std::printf("\t%.8f\t%.7f\t%.7f\t%.7f\t%.6f\t%.5f\t%.5f\t%.5f\n", place.RightAscension,
                place.Declination, place.Distance, data.Distance, data.PhaseAngle, data.SystemI,
                data.SystemII, data.LightTime);
  }
  return 0;
}
