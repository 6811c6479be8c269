// One night at the observer's site, as the Night picture draws it and its
// description tells it: the sky's stretches of day, twilight and night,
// Jupiter's altitude, the moons' passages with their observable parts, the
// Red Spot's transits and the mutual events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/moon.h"
#include "ephemeris/time_range.h"
#include "ephemeris/time_zone.h"
#include "events/moon_events.h"
#include "events/mutual_events.h"
#include "events/site_sky.h"

namespace presentation {

// The local calendar date a night begins on (its evening).
struct LocalDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

// A stretch of the sky of one kind between two crossings of the Sun.
struct SkyStretch {
  ephemeris::UtRange Span;
  events::SkyKind Kind = events::SkyKind::Day;
};

struct AltitudeSample {
  ephemeris::JulianDayUt Moment;
  double Jupiter = 0;  // degrees, apparent
  double Sun = 0;      // degrees, geometric
};

// A moon on Jupiter's disc (transit), its shadow on the disc, the moon behind
// the disc (occultation) or in Jupiter's shadow (eclipse).
enum class PassageKind { Transit, Shadow, Occultation, Eclipse };

struct MoonPassage {
  ephemeris::Moon Moon = ephemeris::Moon::Io;
  PassageKind Kind = PassageKind::Transit;
  ephemeris::UtRange Span;   // may reach outside the night: the bar is cut at its edges
  bool StartVisible = true;  // the contact is not hidden by the other passage
  bool EndVisible = true;
  // The parts when Jupiter is high enough and the Sun low enough, in order.
  std::vector<ephemeris::UtRange> Observable;
};

struct RedSpotPassage {
  ephemeris::JulianDayUt Moment;
  bool Observable = false;
};

struct NightMutualEvent {
  events::MutualEvent Event;
  bool Observable = false;  // at mid: seen geometrically and from the site
};

struct NightPlan {
  LocalDate Date;
  ephemeris::TimeZone Zone;  // the local times
  std::string SiteName;
  events::ObservingLimits Limits;
  ephemeris::UtRange Span;                  // the span drawn
  std::vector<SkyStretch> Sky;              // covers Span
  std::vector<events::SkyEvent> SkyEvents;  // within Span
  std::vector<AltitudeSample> Samples;      // over Span, evenly, both ends
  std::vector<ephemeris::UtRange> Dark;     // Sun at least Limits.SunBelow down, within the span
  std::vector<ephemeris::UtRange> JupiterObservable;  // and Jupiter high enough, within the span
  std::vector<MoonPassage> Passages;                  // in order of start
  bool HasRedSpot = false;                            // the site knows the spot's longitude
  std::vector<RedSpotPassage> RedSpot;                // within the span widened by the bands
  std::vector<NightMutualEvent> Mutual;               // overlapping the span
  std::optional<ephemeris::JulianDayUt> Instant;      // the calculation's, when within the span
};

// The Red Spot is well placed this long either side of its transit.
inline constexpr double kRedSpotBandMinutes = 50;

}  // namespace presentation
