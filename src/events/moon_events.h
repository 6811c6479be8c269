// The month's phenomena of the Galilean moons: transits, shadow transits,
// occultations and eclipses, from the L1.2 satellite theory, the VSOP87
// series and a long-term precession, with light time, on Jupiter as an oblate
// disc. Times are Universal Time as seen from the Earth.
#pragma once

#include <cstdint>
#include <vector>

#include "ephemeris/moon.h"
#include "ephemeris/time_range.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/time_zone.h"

namespace events {

enum class MoonEventKind {
  TransitStart,
  TransitEnd,
  ShadowStart,
  ShadowEnd,
  OccultationStart,
  OccultationEnd,
  EclipseStart,
  EclipseEnd,
};

// Why an event cannot be seen at its moment.
enum class EventHiddenBy {
  Nothing,      // visible
  Occultation,  // the moon stands behind the disc (an eclipse event)
  Eclipse,      // the moon stands in Jupiter's shadow (an occultation event)
};

struct MoonEvent {
  ephemeris::JulianDayUt Moment;  // seen from the Earth
  ephemeris::Moon Moon = ephemeris::Moon::Io;
  MoonEventKind Kind = MoonEventKind::TransitStart;
  EventHiddenBy HiddenBy = EventHiddenBy::Nothing;

  bool Visible() const { return HiddenBy == EventHiddenBy::Nothing; }
};

// A local calendar month's first and next month's first midnight in the
// zone.
ephemeris::UtRange LocalMonth(int year, int month, const ephemeris::TimeZone& zone);

// Every event whose moment lies in [range.Start, range.End), in time order.
std::vector<MoonEvent> FindMoonEvents(ephemeris::UtRange range);

// How the search takes the moons and times the events. The defaults are the
// program's; the others serve to measure what its shortcuts cost.
struct MoonEventSearch {
  bool InterpolateMoons = true;   // from grids of the theory, else the theory at each step
  double ToleranceSeconds = 0.1;  // of each event's moment, before rounding
  bool RoundToSecond = true;
};
std::vector<MoonEvent> FindMoonEvents(ephemeris::UtRange range, const MoonEventSearch& search);

// Jupiter's elongation from the Sun seen from the Earth, degrees 0..180.
double JupiterElongation(ephemeris::JulianDayUt julianDay);

}  // namespace events
