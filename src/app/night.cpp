/*
 * Plans one night at a site. FindNight takes the local mean noon-to-noon day and finds the Sun's
 * events in it. It trims that day to a night span on whole local hours around sunset and sunrise.
 * It then searches moon events, Red Spot transits and mutual events over the span widened by
 * kPassageMarginDays, and builds one SiteSky over that search. AssembleNight reads the sky only
 * through its sky function to make the altitude samples, the twilight runs, the dark and
 * observable windows, the passages and the flags for Red Spot transits and mutual events.
 */
#include "app/night.h"

#include <algorithm>
#include <cmath>

#include "app/module1.h"
#include "ephemeris/calendar.h"
#include "ephemeris/constants.h"
#include "presentation/event_texts.h"
#include "presentation/passages.h"

namespace app {

namespace {

using ephemeris::UtRange;
using presentation::LocalDate;
using presentation::MoonPassage;
using presentation::PairPassages;

constexpr double kMinute = 1.0 / 1440;
constexpr double kSecond = 1.0 / ephemeris::kSecondsPerDay;
// Sky samples for finding the crossings: no twilight or observable window
// shorter than this is missed, and each crossing is then halved to a second.
constexpr double kScanStep = 2 * kMinute;
// The altitude curve's points.
constexpr double kSampleStep = 5 * kMinute;

// Runs of equal class from `from` to `to`, the boundaries found to a second by
// halving between scan steps.
struct Run {
  double Start;
  double End;
  int Class;
};

// Classifies `from` and then every scan step, with the last step landing exactly on `to`. When the
// class changes between two samples, it halves that interval until it is within a second and takes
// the midpoint as the boundary. The runs returned are contiguous and cover [from, to].
std::vector<Run> Runs(double from, double to, const std::function<int(double)>& classify) {
  std::vector<Run> runs;
  // An empty or reversed span gives no runs; the negated comparison also catches NaN.
  if (!(to > from)) return runs;
  double runStart = from;
  int runClass = classify(from);
  double previous = from;
  // A span shorter than one scan step still gets one step. For example, 0.01 days gives ceil(7.2),
  // which is 8 steps.
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kScanStep)));
  for (int i = 1; i <= steps; ++i) {
    const double t = i == steps ? to : from + i * kScanStep;
    const int c = classify(t);
    if (c != runClass) {
      double low = previous, high = t;
      while (high - low > kSecond) {
        const double middle = (low + high) / 2;
        (classify(middle) == runClass ? low : high) = middle;
      }
      const double boundary = (low + high) / 2;
      runs.push_back({runStart, boundary, runClass});
      runStart = boundary;
      runClass = c;
    }
    previous = t;
  }
  runs.push_back({runStart, to, runClass});
  return runs;
}

// Keeps the runs where `holds` is true, so each window is bounded to about a second.
std::vector<UtRange> Windows(UtRange span,
                             const std::function<bool(ephemeris::JulianDayUt)>& holds) {
  std::vector<UtRange> windows;
  for (const Run& run :
       Runs(span.Start.Days, span.End.Days, [&](double t) { return holds({t}) ? 1 : 0; }))
    if (run.Class == 1) windows.push_back({{run.Start}, {run.End}});
  return windows;
}

// Each window is intersected with the span, and windows that do not overlap it are dropped.
std::vector<UtRange> Clipped(const std::vector<UtRange>& windows, UtRange span) {
  std::vector<UtRange> parts;
  for (const UtRange& w : windows) {
    const ephemeris::JulianDayUt start = std::max(w.Start, span.Start);
    const ephemeris::JulianDayUt end = std::min(w.End, span.End);
    if (end > start) parts.push_back({start, end});
  }
  return parts;
}

ephemeris::JulianDayUt WholeHourBefore(ephemeris::JulianDayUt instant,
                                       const ephemeris::TimeZone& zone) {
  // Local Julian Days begin at noon, so adding 0.5 counts from local midnight. The value is
  // floored to the hour and shifted back, so local 21:40 becomes 21:00, while an instant already
  // on the hour stays.
  const double local = zone.LocalJulianDay(instant).Days + 0.5;  // days from local midnight
  return zone.UniversalJulianDay({(std::floor(local * 24) / 24) - 0.5});
}

ephemeris::JulianDayUt WholeHourAfter(ephemeris::JulianDayUt instant,
                                      const ephemeris::TimeZone& zone) {
  const double local = zone.LocalJulianDay(instant).Days + 0.5;
  return zone.UniversalJulianDay({(std::ceil(local * 24) / 24) - 0.5});
}

}  // namespace

// The Red Spot's measurement date is taken at 0h UT, the same as in RedSpotOf.
NightRequest NightRequestFor(const settings::SiteSettings& site,
                             const std::optional<settings::RedSpotSetting>& redSpot,
                             presentation::LocalDate date, const ephemeris::TimeZone& zone,
                             std::optional<ephemeris::JulianDayUt> instant) {
  NightRequest request;
  request.Date = date;
  request.Zone = zone;
  request.SiteName = site.Name;
  request.Site = {site.Latitude, site.Longitude, site.Height};
  request.Limits = {site.MinJupiterAltitude, site.SunBelow};
  if (redSpot) {
    const settings::RedSpotSetting& spot = *redSpot;
    request.Spot =
        events::RedSpot{spot.Longitude,
                        {ephemeris::CalendarToJulianDay(spot.Year, spot.Month, spot.Day, 0, 0, 0)},
                        spot.DriftPer30Days};
  }
  request.Instant = instant;
  return request;
}

// longitude/360 turns UT into local mean time, east positive: 90° adds 0.25 day. Local 03:00 on
// the 5th therefore gives the 4th, and every moment from one local mean noon to the next gives one
// date.
presentation::LocalDate NightDateOf(ephemeris::JulianDayUt instant, double longitude) {
  // Half a day back turns the site's noon into the date's start.
  const presentation::CalendarTime local =
      presentation::CalendarSecond(instant.Days + longitude / 360 - 0.5);
  return {local.Year, local.Month, local.Day};
}

presentation::LocalDate NightToShow(const Module1& state, ephemeris::JulianDayUt now) {
  // Without a site, the longitude comes from the Options' offset. An offset of -1 hour (local is
  // UT+1) gives 15° east.
  const double longitude = state.Site ? state.Site->Longitude : -15.0 * state.TimeZoneOffset;
  // When nothing has been calculated yet, `now` decides the night.
  return NightDateOf(state.LastCalculation.JulianDay.value_or(now), longitude);
}

presentation::LocalDate AddDays(presentation::LocalDate date, int days) {
  // The date is moved from its noon, so adding whole days never lands on a day's edge.
  const presentation::CalendarTime moved = presentation::CalendarSecond(
      ephemeris::CalendarToJulianDay(date.Year, date.Month, date.Day, 12, 0, 0) + days);
  return {moved.Year, moved.Month, moved.Day};
}

ephemeris::UtRange NoonToNoon(presentation::LocalDate date, double longitude) {
  // Local mean noon in UT: at 90° east it falls at 06h UT.
  const double noon =
      ephemeris::CalendarToJulianDay(date.Year, date.Month, date.Day, 12, 0, 0) - longitude / 360;
  return {{noon}, {noon + 1}};
}

ephemeris::UtRange NightSpan(const std::vector<events::SkyEvent>& skyEvents,
                             ephemeris::UtRange noonToNoon, const ephemeris::TimeZone& zone) {
  // This finds the first sunset within the day and the first sunrise after that sunset.
  std::optional<ephemeris::JulianDayUt> sunset, sunrise;
  for (const events::SkyEvent& event : skyEvents) {
    if (event.Moment < noonToNoon.Start || event.Moment > noonToNoon.End) continue;
    if (event.Kind == events::SkyEventKind::SunSet && !sunset) sunset = event.Moment;
    if (event.Kind == events::SkyEventKind::SunRise && sunset && !sunrise) sunrise = event.Moment;
  }
  // A rising with no setting before it (the end of the polar night) ends the span too.
  if (!sunset)
    for (const events::SkyEvent& event : skyEvents)
      if (event.Kind == events::SkyEventKind::SunRise && event.Moment > noonToNoon.Start &&
          event.Moment <= noonToNoon.End) {
        sunrise = event.Moment;
        break;
      }
  const double halfHour = 30 * kMinute;
  // A second's slack keeps a noon on a whole hour from losing that hour.
  const ephemeris::JulianDayUt first = WholeHourAfter(noonToNoon.Start - kSecond, zone);
  const ephemeris::JulianDayUt last = WholeHourBefore(noonToNoon.End + kSecond, zone);
  // The start is 30 minutes before sunset, taken back to a whole hour but no earlier than the
  // day's first whole hour. A sunset at 19:47 gives 19:17 and so 19:00.
  const ephemeris::JulianDayUt start =
      sunset ? std::max(first, WholeHourBefore(*sunset - halfHour, zone)) : first;
  // The end is 30 minutes after sunrise, taken on to a whole hour: a sunrise at 06:10 gives 06:40
  // and so 07:00. With neither event, the span is the whole noon-to-noon day on hours.
  const ephemeris::JulianDayUt end =
      sunrise ? std::min(last, WholeHourAfter(*sunrise + halfHour, zone)) : last;
  return {start, end};
}

presentation::NightPlan AssembleNight(const NightRequest& request, const NightFindings& findings,
                                      const SkyFunction& sky) {
  presentation::NightPlan plan;
  plan.Date = request.Date;
  plan.Zone = request.Zone;
  plan.SiteName = request.SiteName;
  plan.Limits = request.Limits;
  plan.Span = findings.Span;

  for (const events::SkyEvent& event : findings.SkyEvents)
    if (event.Moment >= plan.Span.Start && event.Moment <= plan.Span.End)
      plan.SkyEvents.push_back(event);

  // There are at least one step and count+1 samples, the last at End. A 10-hour span gives 120
  // steps and 121 samples.
  const int sampleCount = std::max(1, static_cast<int>(std::ceil(plan.Span.Days() / kSampleStep)));
  for (int i = 0; i <= sampleCount; ++i) {
    const ephemeris::JulianDayUt t =
        i == sampleCount ? plan.Span.End : plan.Span.Start + i * kSampleStep;
    const events::SkyAt at = sky(t);
    plan.Samples.push_back({t, at.JupiterAltitude, at.SunAltitude});
  }

  for (const Run& run : Runs(plan.Span.Start.Days, plan.Span.End.Days, [&](double t) {
         // The sky class goes through int so that Runs can compare classes, and it is cast back to
         // SkyKind below.
         return static_cast<int>(events::SkyFromSunAltitude(sky({t}).SunAltitude));
       }))
    plan.Sky.push_back({{{run.Start}, {run.End}}, static_cast<events::SkyKind>(run.Class)});
  plan.Dark = Windows(plan.Span, [&](ephemeris::JulianDayUt t) {
    // SunBelow is a depth, so dark means the Sun is at or below its negative.
    return sky(t).SunAltitude <= -request.Limits.SunBelow;
  });

  // Passages are paired from moon events over the widened span, so a passage whose contacts
  // straddle the night's edge is still paired. Only passages that overlap the span are then kept.
  plan.Passages = presentation::PairPassages(
      findings.MoonEvents,
      {plan.Span.Start - kPassageMarginDays, plan.Span.End + kPassageMarginDays});
  std::erase_if(plan.Passages, [&](const presentation::MoonPassage& p) {
    return p.Span.End < plan.Span.Start || p.Span.Start > plan.Span.End;
  });

  // Observable windows wherever a passage or mutual event reaches.
  UtRange reach = plan.Span;
  // Passages that reach past the night span widen the scan, so that their own observable parts are
  // found.
  for (const presentation::MoonPassage& p : plan.Passages)
    reach = {std::min(reach.Start, p.Span.Start), std::max(reach.End, p.Span.End)};
  const std::vector<UtRange> observable = Windows(reach, [&](ephemeris::JulianDayUt t) {
    return events::HindranceAt(sky(t), request.Limits) == events::SiteHindrance::Nothing;
  });
  // Jupiter's windows are clipped to the night, and each passage's windows to its own span.
  plan.JupiterObservable = Clipped(observable, plan.Span);
  for (presentation::MoonPassage& p : plan.Passages) p.Observable = Clipped(observable, p.Span);

  if (request.Spot) {
    plan.HasRedSpot = true;
    const double band = presentation::kRedSpotBandMinutes * kMinute;
    // Transits within the band of minutes outside the span are still listed.
    for (const ephemeris::JulianDayUt t : findings.RedSpotTransits)
      if (t >= plan.Span.Start - band && t <= plan.Span.End + band)
        plan.RedSpot.push_back(
            {t, events::HindranceAt(sky(t), request.Limits) == events::SiteHindrance::Nothing});
  }

  for (const events::MutualEvent& event : findings.MutualEvents) {
    if (event.Span.End < plan.Span.Start || event.Span.Start > plan.Span.End) continue;
    // A mutual event is observable only when it is Visible and nothing hinders the sky at its mid.
    plan.Mutual.push_back(
        {event, event.Visible && events::HindranceAt(sky(event.Mid), request.Limits) ==
                                     events::SiteHindrance::Nothing});
  }

  // The instant is shown only when it falls inside the span.
  if (request.Instant && *request.Instant >= plan.Span.Start && *request.Instant <= plan.Span.End)
    plan.Instant = request.Instant;
  return plan;
}

presentation::NightPlan FindNight(const NightRequest& request) {
  const ephemeris::UtRange noonToNoon = NoonToNoon(request.Date, request.Site.Longitude);
  NightFindings findings;
  // The sky events must be found first, because they fix the span that the other searches are made
  // around.
  findings.SkyEvents = events::FindSkyEvents(request.Site, noonToNoon);
  findings.Span = NightSpan(findings.SkyEvents, noonToNoon, request.Zone);
  const UtRange searched{findings.Span.Start - kPassageMarginDays,
                         findings.Span.End + kPassageMarginDays};
  findings.MoonEvents = events::FindMoonEvents(searched);
  if (request.Spot) findings.RedSpotTransits = events::FindRedSpotTransits(*request.Spot, searched);
  findings.MutualEvents = events::FindMutualEvents(searched);
  // One interpolated sky over the widened search range answers every sky query AssembleNight
  // makes.
  const events::SiteSky siteSky(request.Site, searched);
  return AssembleNight(request, findings, [&](ephemeris::JulianDayUt t) { return siteSky.At(t); });
}

}  // namespace app
