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

std::vector<Run> Runs(double from, double to, const std::function<int(double)>& classify) {
  std::vector<Run> runs;
  if (!(to > from)) return runs;
  double runStart = from;
  int runClass = classify(from);
  double previous = from;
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

std::vector<ephemeris::UtRange> Windows(double from, double to,
                                        const std::function<bool(double)>& holds) {
  std::vector<ephemeris::UtRange> windows;
  for (const Run& run : Runs(from, to, [&](double t) { return holds(t) ? 1 : 0; }))
    if (run.Class == 1) windows.push_back({run.Start, run.End});
  return windows;
}

std::vector<ephemeris::UtRange> Clipped(const std::vector<ephemeris::UtRange>& windows, double from,
                                        double to) {
  std::vector<ephemeris::UtRange> parts;
  for (const ephemeris::UtRange& w : windows) {
    const double start = std::max(w.Start.Days, from), end = std::min(w.End.Days, to);
    if (end > start) parts.push_back({start, end});
  }
  return parts;
}

double WholeHourBefore(double julianDayUt, const ephemeris::TimeZone& zone) {
  const double local = zone.LocalJulianDay(julianDayUt) + 0.5;  // days from local midnight
  return zone.UniversalJulianDay((std::floor(local * 24) / 24) - 0.5);
}

double WholeHourAfter(double julianDayUt, const ephemeris::TimeZone& zone) {
  const double local = zone.LocalJulianDay(julianDayUt) + 0.5;
  return zone.UniversalJulianDay((std::ceil(local * 24) / 24) - 0.5);
}

}  // namespace

NightRequest NightRequestFor(const settings::SiteSettings& site,
                             const std::optional<settings::RedSpotSetting>& redSpot,
                             presentation::LocalDate date, const ephemeris::TimeZone& zone,
                             std::optional<double> instant) {
  NightRequest request;
  request.Date = date;
  request.Zone = zone;
  request.SiteName = site.Name;
  request.Site = {site.Latitude, site.Longitude, site.Height};
  request.Limits = {site.MinJupiterAltitude, site.SunBelow};
  if (redSpot) {
    const settings::RedSpotSetting& spot = *redSpot;
    request.Spot = events::RedSpot{
        spot.Longitude, ephemeris::CalendarToJulianDay(spot.Year, spot.Month, spot.Day, 0, 0, 0),
        spot.DriftPer30Days};
  }
  request.Instant = instant;
  return request;
}

presentation::LocalDate NightDateOf(double julianDayUt, double longitude) {
  // Half a day back turns the site's noon into the date's start.
  const presentation::CalendarTime local =
      presentation::CalendarSecond(julianDayUt + longitude / 360 - 0.5);
  return {local.Year, local.Month, local.Day};
}

presentation::LocalDate NightToShow(const Module1& state, double nowUt) {
  const double longitude = state.Site ? state.Site->Longitude : -15.0 * state.TimeZoneOffset;
  return NightDateOf(state.LastCalculation.JulianDay.value_or(nowUt), longitude);
}

presentation::LocalDate AddDays(presentation::LocalDate date, int days) {
  const presentation::CalendarTime moved = presentation::CalendarSecond(
      ephemeris::CalendarToJulianDay(date.Year, date.Month, date.Day, 12, 0, 0) + days);
  return {moved.Year, moved.Month, moved.Day};
}

ephemeris::UtRange NoonToNoon(presentation::LocalDate date, double longitude) {
  const double noon =
      ephemeris::CalendarToJulianDay(date.Year, date.Month, date.Day, 12, 0, 0) - longitude / 360;
  return {noon, noon + 1};
}

ephemeris::UtRange NightSpan(const std::vector<events::SkyEvent>& skyEvents,
                             ephemeris::UtRange noonToNoon, const ephemeris::TimeZone& zone) {
  std::optional<double> sunset, sunrise;
  for (const events::SkyEvent& event : skyEvents) {
    if (event.JulianDayUt < noonToNoon.Start.Days || event.JulianDayUt > noonToNoon.End.Days)
      continue;
    if (event.Kind == events::SkyEventKind::SunSet && !sunset) sunset = event.JulianDayUt;
    if (event.Kind == events::SkyEventKind::SunRise && sunset && !sunrise)
      sunrise = event.JulianDayUt;
  }
  // A rising with no setting before it (the end of the polar night) ends the span too.
  if (!sunset)
    for (const events::SkyEvent& event : skyEvents)
      if (event.Kind == events::SkyEventKind::SunRise &&
          event.JulianDayUt > noonToNoon.Start.Days && event.JulianDayUt <= noonToNoon.End.Days) {
        sunrise = event.JulianDayUt;
        break;
      }
  const double halfHour = 30 * kMinute;
  // A second's slack keeps a noon on a whole hour from losing that hour.
  const double first = WholeHourAfter(noonToNoon.Start.Days - kSecond, zone);
  const double last = WholeHourBefore(noonToNoon.End.Days + kSecond, zone);
  const double start = sunset ? std::max(first, WholeHourBefore(*sunset - halfHour, zone)) : first;
  const double end = sunrise ? std::min(last, WholeHourAfter(*sunrise + halfHour, zone)) : last;
  return {start, end};
}

presentation::NightPlan AssembleNight(const NightRequest& request, const NightFindings& findings,
                                      const SkyFunction& sky) {
  presentation::NightPlan plan;
  plan.Date = request.Date;
  plan.Zone = request.Zone;
  plan.SiteName = request.SiteName;
  plan.Limits = request.Limits;
  plan.Start = findings.Span.Start.Days;
  plan.End = findings.Span.End.Days;

  for (const events::SkyEvent& event : findings.SkyEvents)
    if (event.JulianDayUt >= plan.Start && event.JulianDayUt <= plan.End)
      plan.SkyEvents.push_back(event);

  const int sampleCount =
      std::max(1, static_cast<int>(std::ceil((plan.End - plan.Start) / kSampleStep)));
  for (int i = 0; i <= sampleCount; ++i) {
    const double t = i == sampleCount ? plan.End : plan.Start + i * kSampleStep;
    const events::SkyAt at = sky(t);
    plan.Samples.push_back({t, at.JupiterAltitude, at.SunAltitude});
  }

  for (const Run& run : Runs(plan.Start, plan.End, [&](double t) {
         return static_cast<int>(events::SkyFromSunAltitude(sky(t).SunAltitude));
       }))
    plan.Sky.push_back({run.Start, run.End, static_cast<events::SkyKind>(run.Class)});
  plan.Dark = Windows(plan.Start, plan.End,
                      [&](double t) { return sky(t).SunAltitude <= -request.Limits.SunBelow; });

  plan.Passages = presentation::PairPassages(
      findings.MoonEvents, {plan.Start - kPassageMarginDays, plan.End + kPassageMarginDays});
  std::erase_if(plan.Passages, [&](const presentation::MoonPassage& p) {
    return p.End < plan.Start || p.Start > plan.End;
  });

  // Observable windows wherever a passage or mutual event reaches.
  double from = plan.Start, to = plan.End;
  for (const presentation::MoonPassage& p : plan.Passages)
    from = std::min(from, p.Start), to = std::max(to, p.End);
  const std::vector<ephemeris::UtRange> observable = Windows(from, to, [&](double t) {
    return events::HindranceAt(sky(t), request.Limits) == events::SiteHindrance::Nothing;
  });
  plan.JupiterObservable = Clipped(observable, plan.Start, plan.End);
  for (presentation::MoonPassage& p : plan.Passages)
    p.Observable = Clipped(observable, p.Start, p.End);

  if (request.Spot) {
    plan.HasRedSpot = true;
    const double band = presentation::kRedSpotBandMinutes * kMinute;
    for (double t : findings.RedSpotTransits)
      if (t >= plan.Start - band && t <= plan.End + band)
        plan.RedSpot.push_back(
            {t, events::HindranceAt(sky(t), request.Limits) == events::SiteHindrance::Nothing});
  }

  for (const events::MutualEvent& event : findings.MutualEvents) {
    if (event.End < plan.Start || event.Start > plan.End) continue;
    plan.Mutual.push_back(
        {event, event.Visible && events::HindranceAt(sky(event.Mid), request.Limits) ==
                                     events::SiteHindrance::Nothing});
  }

  if (request.Instant && *request.Instant >= plan.Start && *request.Instant <= plan.End)
    plan.Instant = request.Instant;
  return plan;
}

presentation::NightPlan FindNight(const NightRequest& request) {
  const ephemeris::UtRange noonToNoon = NoonToNoon(request.Date, request.Site.Longitude);
  NightFindings findings;
  findings.SkyEvents = events::FindSkyEvents(request.Site, noonToNoon);
  findings.Span = NightSpan(findings.SkyEvents, noonToNoon, request.Zone);
  const ephemeris::UtRange searched{findings.Span.Start.Days - kPassageMarginDays,
                                    findings.Span.End.Days + kPassageMarginDays};
  findings.MoonEvents = events::FindMoonEvents(searched);
  if (request.Spot) findings.RedSpotTransits = events::FindRedSpotTransits(*request.Spot, searched);
  findings.MutualEvents = events::FindMutualEvents(searched);
  const events::SiteSky siteSky(request.Site, searched);
  return AssembleNight(request, findings,
                       [&](double t) { return siteSky.At(ephemeris::JulianDayUt{t}); });
}

}  // namespace app
