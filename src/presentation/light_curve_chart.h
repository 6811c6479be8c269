// What the picture of a mutual event's light curve shows, as plain data: the
// sampled light, the time axis, the contacts marked and the texts around it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ephemeris/time_range.h"
#include "ephemeris/time_zone.h"

namespace presentation {

// One moment of the curve and the light as fractions of the light without
// the event.
struct LightCurveSample {
  ephemeris::JulianDayUt Time;
  double Target = 1;
  double Pair = 1;
};

struct LightCurveChart {
  std::vector<LightCurveSample> Samples;    // in time order
  bool ShowPair = false;                    // occultations: the pair's light too
  ephemeris::UtRange Span;                  // the time axis
  ephemeris::UtRange Contacts;              // the contacts marked: the event's span,
  ephemeris::JulianDayUt Mid;               // its mid
  std::optional<ephemeris::UtRange> Umbra;  // and its umbral contacts
  ephemeris::TimeZone Zone;                 // of the local times
  std::string ZoneName;                     // "GMT+1", "CEST", under the time axis
  std::string TargetName;                   // "Io"
  std::string PairName;                     // "Io + Europa"
  std::string TargetLabel;                  // "Io fades 0.52 mag", by the lowest level
  std::string PairLabel;
  std::string Description;  // the curve in sentences, for a screen reader and a tooltip
};

}  // namespace presentation
