// Prints the moon events the program finds in each month read from standard
// input, for the comparison with the reference's events.
//
// Input: one month a line, "YEAR MONTH" (Universal Time, time zone 0).
// Output: a tab-separated table with a header line, one event a row.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "events/moon_events.h"
#include "presentation/event_texts.h"

int main() {
  std::printf("year\tmonth\tjulian_day_ut\tmoon\tkind\thidden_by\n");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int year = 0;
    int month = 0;
    if (!(fields >> year >> month) || month < 1 || month > 12) {
      std::fprintf(stderr, "events_dump: not a month: \"%s\"\n", line.c_str());
      return 1;
    }
    for (const events::MoonEvent& event :
         events::FindMoonEvents(events::LocalMonth(year, month, ephemeris::TimeZone()))) {
      std::printf("%d\t%d\t%.6f\t%d\t%s\t%s\n", year, month, event.JulianDayUt, event.Moon + 1,
                  std::string(presentation::EventKindName(event.Kind)).c_str(),
                  std::string(presentation::HiddenByName(event.HiddenBy)).c_str());
    }
  }
  return 0;
}
